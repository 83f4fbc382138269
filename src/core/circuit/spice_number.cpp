#include "circuit/spice_number.h"

#include <cstdio>

namespace trevant {

std::string spiceNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace trevant

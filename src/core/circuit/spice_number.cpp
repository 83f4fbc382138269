#include "circuit/spice_number.h"

#include "console/decimal_text.h"

namespace trevant {

std::string spiceNumber(double value) {
    return generalText(value, 9);
}

}  // namespace trevant

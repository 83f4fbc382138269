#include "console/font.h"

namespace trevant {

// Placeholder until the generated font lands.
const Glyph& glyphFor(std::uint8_t) {
    static const Glyph blank{};
    return blank;
}

}  // namespace trevant

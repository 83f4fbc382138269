#pragma once

#include <array>
#include <cstdint>

namespace trevant {

// The 8x16 console font: 16 rows of 8 pixels for each code-page-437 character; bit 7 of a
// row byte is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;
const Glyph& glyphFor(std::uint8_t code);

}  // namespace trevant

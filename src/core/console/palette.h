#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace trevant {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard 16-colour VGA palette, indexed by colour number. Colour 6 is brown
// (AA5500), not dark yellow, as on the real hardware.
inline constexpr std::array<Rgb, 16> kPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The palette's colours packed into words, each packing in this one place.

// Colour `colour` (0-15; higher bits ignored) as 0xRRGGBB: the terminal's 24-bit colours,
// and with an opaque alpha above it the window's 0xAARRGGBB pixels.
inline constexpr std::uint32_t packedRgb(int colour) {
    const Rgb& c = kPalette[static_cast<std::size_t>(colour & 15)];
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// The colour as a canvas pixel: R, G, B and an opaque A byte in memory order, read as one
// little-endian word (0xAABBGGRR), as the web page's canvas takes it.
inline constexpr std::uint32_t packedCanvasRgba(int colour) {
    const Rgb& c = kPalette[static_cast<std::size_t>(colour & 15)];
    return 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
}

}  // namespace trevant

#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace trevant {

// The size of the picture as displayed: 640x400 in text mode (25 rows of 8x16 cells),
// 640x480 in graphics mode.
inline constexpr int renderWidth(ScreenMode) {
    return Screen::kWidth;
}
inline constexpr int renderHeight(ScreenMode mode) {
    return mode == ScreenMode::Text ? Screen::kTextRows * Screen::kCellHeight : Screen::kHeight;
}

// The picture as displayed, colour numbers 0-15, row by row (renderWidth x renderHeight).
// Text mode: each cell's glyph in its foreground on its background modulo 8; the cursor is
// not drawn (it blinks on the real screen, so no single picture holds it). Graphics mode:
// the pixels as they stand.
std::vector<std::uint8_t> renderPixels(const Screen& screen);

}  // namespace trevant

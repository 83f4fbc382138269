#include "console/render.h"

#include "console/font.h"

namespace trevant {

namespace {

void renderCell(const Cell& cell, int row, int col, std::vector<std::uint8_t>& out) {
    const Glyph& glyph = glyphFor(cell.ch);
    const auto fg = static_cast<std::uint8_t>(cell.fg & 15);
    const auto bg = static_cast<std::uint8_t>(cell.bg & 7);
    const std::size_t left = static_cast<std::size_t>(col) * Screen::kCellWidth;
    for (int gy = 0; gy < Screen::kCellHeight; ++gy) {
        const std::size_t y = static_cast<std::size_t>(row) * Screen::kCellHeight + gy;
        std::uint8_t* line = out.data() + y * Screen::kWidth + left;
        for (int gx = 0; gx < Screen::kCellWidth; ++gx) {
            line[gx] = (glyph[gy] & (0x80 >> gx)) ? fg : bg;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> renderPixels(const Screen& screen) {
    if (screen.mode == ScreenMode::Graphics) return screen.pixels;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(renderWidth(screen.mode)) *
                                  renderHeight(screen.mode));
    for (int row = 0; row < Screen::kTextRows; ++row) {
        for (int col = 0; col < Screen::kCols; ++col) {
            renderCell(screen.cell(row + 1, col + 1), row, col, out);
        }
    }
    return out;
}

}  // namespace trevant

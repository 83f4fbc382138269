#include "console/screen_picture.h"

#include <algorithm>

#include "console/palette.h"
#include "console/render.h"

namespace trevant {

namespace {

constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

std::uint32_t argbOf(std::uint8_t colour) {
    return 0xFF000000u | packedRgb(colour);
}

}  // namespace

void drawTypingCursor(std::span<std::uint8_t> colours, int width, int height,
                      const Screen& screen) {
    if (!screen.cursorVisible) return;
    int row = std::clamp(screen.cursorRow, 1, screen.rows());
    int col = std::clamp(screen.cursorCol, 1, Screen::kCols);
    int colour = screen.mode == ScreenMode::Text ? screen.cell(row, col).fg : screen.fg;
    int left = (col - 1) * Screen::kCellWidth;
    int top = (row - 1) * Screen::kCellHeight;
    for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
        int y = top + line;
        if (y >= height) break;
        for (int x = left; x < left + Screen::kCellWidth && x < width; ++x) {
            colours[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(colour);
        }
    }
}

ScreenPicture composePicture(const Screen& screen) {
    ScreenPicture picture;
    picture.width = renderWidth(screen.mode);
    picture.height = renderHeight(screen.mode);
    std::vector<std::uint8_t> colours = renderPixels(screen);
    drawTypingCursor(colours, picture.width, picture.height, screen);
    picture.argb.resize(colours.size());
    std::transform(colours.begin(), colours.end(), picture.argb.begin(), argbOf);
    return picture;
}

}  // namespace trevant

#include "console/screen_picture.h"

#include <gtest/gtest.h>

#include "console/palette.h"
#include "console/render.h"

namespace trevant {
namespace {

std::uint32_t argb(int colour) {
    return 0xFF000000u | packedRgb(colour);
}

// Blank cells on black whose foregrounds (1-15) vary from cell to cell: the cursor must
// take the colour of its own cell.
std::uint8_t foregroundAt(int row, int col) {
    return static_cast<std::uint8_t>((row + col) % 15 + 1);
}

Screen textScreen() {
    Screen s;
    for (int row = 1; row <= Screen::kTextRows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            s.cell(row, col) = Cell{' ', foregroundAt(row, col), 0};
        }
    }
    return s;
}

// Pixels of the picture that differ from the plain rendering, as (x, y).
std::vector<std::pair<int, int>> cursorPixels(const Screen& s) {
    ScreenPicture picture = composePicture(s);
    std::vector<std::uint8_t> plain = renderPixels(s);
    std::vector<std::pair<int, int>> diff;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
            if (picture.argb[i] != argb(plain[i])) diff.emplace_back(x, y);
        }
    }
    return diff;
}

std::vector<std::pair<int, int>> underline(int left, int top) {
    std::vector<std::pair<int, int>> out;
    for (int y = top + 13; y <= top + 14; ++y) {
        for (int x = left; x < left + 8; ++x) out.emplace_back(x, y);
    }
    return out;
}

TEST(ScreenPicture, TextModeIsTheRenderingThroughThePalette) {
    Screen s = textScreen();
    ScreenPicture picture = composePicture(s);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 400);
    EXPECT_TRUE(cursorPixels(s).empty());
}

TEST(ScreenPicture, GraphicsModeIsThePixelsThroughThePalette) {
    Screen s;
    s.mode = ScreenMode::Graphics;
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = static_cast<std::uint8_t>(i % 16);
    ScreenPicture picture = composePicture(s);
    ASSERT_EQ(picture.height, 480);
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(picture.argb[colour], argb(colour));
    EXPECT_EQ(picture.argb[640 * 480 - 1], argb(15));
}

TEST(ScreenPicture, TypingCursorUnderlinesItsCellInTheCellsForeground) {
    Screen s = textScreen();
    s.cursorVisible = true;
    s.cursorRow = 25;
    s.cursorCol = 55;
    EXPECT_EQ(cursorPixels(s), underline(54 * 8, 24 * 16));
    ScreenPicture picture = composePicture(s);
    EXPECT_EQ(picture.argb[(24 * 16 + 13) * 640 + 54 * 8], argb(foregroundAt(25, 55)));
}

TEST(ScreenPicture, CursorPastTheLastColumnShowsInTheLastOne) {
    Screen s = textScreen();
    s.cursorVisible = true;
    s.cursorRow = 1;
    s.cursorCol = 81;
    EXPECT_EQ(cursorPixels(s), underline(79 * 8, 0));
}

TEST(ScreenPicture, GraphicsCursorTakesTheColourInForce) {
    Screen s;
    s.mode = ScreenMode::Graphics;
    s.fg = 14;
    s.cursorVisible = true;
    s.cursorRow = 30;
    s.cursorCol = 1;
    EXPECT_EQ(cursorPixels(s), underline(0, 29 * 16));
    EXPECT_EQ(composePicture(s).argb[(29 * 16 + 14) * 640], argb(14));
}

TEST(ScreenPicture, HiddenCursorDrawsNothing) {
    Screen s = textScreen();
    s.cursorRow = 5;
    s.cursorCol = 5;
    EXPECT_TRUE(cursorPixels(s).empty());
}

// The window's and the canvas's packings carry the same colour in their own byte orders.
TEST(ScreenPicture, CanvasPixelsAreThePaletteInMemoryOrder) {
    for (int colour = 0; colour < 16; ++colour) {
        const Rgb& c = kPalette[static_cast<std::size_t>(colour)];
        const std::uint32_t word = packedCanvasRgba(colour);
        EXPECT_EQ(word & 0xFF, c.r) << colour;
        EXPECT_EQ(word >> 8 & 0xFF, c.g) << colour;
        EXPECT_EQ(word >> 16 & 0xFF, c.b) << colour;
        EXPECT_EQ(word >> 24, 0xFFu) << colour;
        EXPECT_EQ(argb(colour) & 0xFFFFFF, std::uint32_t{c.r} << 16 | c.g << 8 | c.b) << colour;
    }
}

}  // namespace
}  // namespace trevant

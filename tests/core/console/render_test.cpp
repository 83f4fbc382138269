#include "console/render.h"

#include <gtest/gtest.h>

#include "console/font.h"

namespace trevant {
namespace {

// The 8x16 block of cell (row, col) of a rendered text screen, checked against the glyph.
void expectCell(const std::vector<std::uint8_t>& pixels, int row, int col, std::uint8_t ch,
                std::uint8_t fg, std::uint8_t bg) {
    const Glyph& glyph = glyphFor(ch);
    for (int gy = 0; gy < 16; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
            const int x = (col - 1) * 8 + gx;
            const int y = (row - 1) * 16 + gy;
            const bool on = glyph[gy] & (0x80 >> gx);
            ASSERT_EQ(pixels[y * 640 + x], on ? fg : bg) << "x " << x << " y " << y;
        }
    }
}

TEST(Render, TextModeDrawsEachCellsGlyphInItsColours) {
    Screen screen;
    for (Cell& c : screen.cells) c = Cell{' ', 7, 1};
    screen.cell(1, 1) = Cell{'A', 14, 1};
    screen.cell(25, 80) = Cell{201, 15, 3};
    screen.cell(12, 40) = Cell{234, 0, 7};
    screen.cursorVisible = true;  // never drawn
    const auto pixels = renderPixels(screen);
    ASSERT_EQ(pixels.size(), 640u * 400u);
    EXPECT_EQ(renderHeight(ScreenMode::Text), 400);
    expectCell(pixels, 1, 1, 'A', 14, 1);
    expectCell(pixels, 25, 80, 201, 15, 3);
    expectCell(pixels, 12, 40, 234, 0, 7);
    expectCell(pixels, 1, 2, ' ', 7, 1);
}

TEST(Render, TextModeShowsTheBackgroundModuloEight) {
    Screen screen;
    screen.cell(3, 5) = Cell{'x', 15, 9};
    expectCell(renderPixels(screen), 3, 5, 'x', 15, 1);
}

TEST(Render, GraphicsModeIsThePixelsAsTheyStand) {
    Screen screen;
    screen.mode = ScreenMode::Graphics;
    screen.pixels[0] = 15;
    screen.pixels[479 * 640 + 639] = 9;
    screen.cell(1, 1) = Cell{'A', 15, 0};  // the pixels, not the cells, are the picture
    const auto pixels = renderPixels(screen);
    EXPECT_EQ(renderHeight(ScreenMode::Graphics), 480);
    EXPECT_EQ(pixels, screen.pixels);
}

}  // namespace
}  // namespace trevant

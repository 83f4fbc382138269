#include "console/font.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trevant {
namespace {

bool blank(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](std::uint8_t row) { return row == 0; });
}

TEST(Font, BlanksAreEmptyAndPrintablesAreNot) {
    EXPECT_TRUE(blank(glyphFor(0)));
    EXPECT_TRUE(blank(glyphFor(' ')));
    EXPECT_TRUE(blank(glyphFor(255)));
    for (int code = '!'; code <= '~'; ++code) {
        EXPECT_FALSE(blank(glyphFor(static_cast<std::uint8_t>(code)))) << code;
    }
    for (int code = 1; code < 256; ++code) {
        if (code == ' ' || code == 255) continue;
        EXPECT_FALSE(blank(glyphFor(static_cast<std::uint8_t>(code)))) << "code " << code;
    }
}

TEST(Font, DistinctLettersHaveDistinctGlyphs) {
    EXPECT_NE(glyphFor('O'), glyphFor('0'));
    EXPECT_NE(glyphFor('l'), glyphFor('1'));
    EXPECT_NE(glyphFor(234), glyphFor('O'));  // the ohm sign is not a plain O
}

// The frames are double-line box characters; a font that files them as single lines
// would draw the wrong frame.
TEST(Font, DoubleLineBoxCharactersHaveTwoStrokes) {
    const Glyph& horizontal = glyphFor(205);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 2);
    const Glyph& vertical = glyphFor(186);
    for (std::uint8_t row : vertical) {
        EXPECT_EQ(row, vertical[0]);
        EXPECT_EQ(__builtin_popcount(row), 4);  // two strokes of two pixels
    }
    EXPECT_NE(vertical[0] & 0x18, 0x18) << "a single centre stroke";
    for (int corner : {187, 188, 200, 201}) {
        EXPECT_FALSE(blank(glyphFor(static_cast<std::uint8_t>(corner)))) << corner;
    }
    Glyph full;
    full.fill(0xFF);
    EXPECT_EQ(glyphFor(219), full);
}

TEST(Font, CornersJoinTheirNeighbours) {
    // The top-left corner's strokes reach the right edge and the bottom, as the horizontal
    // and vertical bars do, so a frame drawn from them is unbroken.
    const Glyph& topLeft = glyphFor(201);
    const Glyph& horizontal = glyphFor(205);
    const Glyph& vertical = glyphFor(186);
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(topLeft[row] & 1, horizontal[row] & 1) << row;
    }
    EXPECT_EQ(topLeft[15], vertical[15]);
}

}  // namespace
}  // namespace trevant

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/console_fixture.h"
#include "console/font.h"

namespace trevant {
namespace {

class GraphicsServices : public testing::ConsoleTest {
protected:
    void SetUp() override {
        console.setScreenMode(ScreenMode::Graphics);
        console.setColors(15);
    }
    std::uint8_t at(int x, int y) const { return console.screen().pixel(x, y); }
    std::uint8_t ink() const { return static_cast<std::uint8_t>(console.screen().fg & 15); }
};

TEST_F(GraphicsServices, PenMovesContinueFromThePointSet) {
    // The resistor zigzag: each move starts where the last one ended.
    console.pset(100, 100);
    for (const char* move : {"F5", "G10", "F10", "G10", "F10", "G10", "F5"}) console.draw(move);
    for (auto [x, y] : {std::pair{100, 100},
                        {105, 105},
                        {95, 115},
                        {105, 125},
                        {95, 135},
                        {105, 145},
                        {95, 155},
                        {100, 160},
                        {100, 110},
                        {102, 148},
                        {97, 157}}) {
        EXPECT_EQ(at(x, y), ink()) << x << "," << y;
    }
    EXPECT_EQ(at(100, 161), 0);
    console.draw("R3");
    EXPECT_EQ(at(103, 160), ink());
}

TEST_F(GraphicsServices, EachOperationLeavesThePenWhereOnlyPsetAndDrawPutIt) {
    console.pset(10, 10);
    console.line(200, 200, 210, 200);
    console.circle(300, 300, 5);
    console.box(20, 20, 30, 30);
    console.draw("D5");
    EXPECT_EQ(at(10, 15), ink());
    EXPECT_EQ(at(200, 205), 0);
}

TEST_F(GraphicsServices, DrawingBumpsThePixelGeneration) {
    auto generation = console.screen().pixelGeneration;
    const auto bumped = [&] {
        const bool changed = console.screen().pixelGeneration > generation;
        generation = console.screen().pixelGeneration;
        return changed;
    };
    console.pset(1, 1);
    EXPECT_TRUE(bumped());
    console.line(0, 0, 5, 5);
    EXPECT_TRUE(bumped());
    console.box(0, 0, 5, 5);
    EXPECT_TRUE(bumped());
    console.circle(5, 5, 2);
    EXPECT_TRUE(bumped());
    console.floodFill(2, 3, 1, ink());
    EXPECT_TRUE(bumped());
    console.draw("R4");
    EXPECT_TRUE(bumped());
}

TEST_F(GraphicsServices, FrameAndFieldAsTheResultsScreenDrawsThem) {
    console.box(1, 16, 638, 463);
    console.floodFill(2, 18, 1, ink());
    console.box(465, 230, 635, 450);
    console.floodFill(466, 231, 0, ink());
    EXPECT_EQ(at(1, 16), ink());
    EXPECT_EQ(at(638, 463), ink());
    EXPECT_EQ(at(2, 17), 1);
    EXPECT_EQ(at(637, 462), 1);
    EXPECT_EQ(at(466, 231), 0);
    EXPECT_EQ(at(634, 449), 0);
    EXPECT_EQ(at(464, 229), 1);
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {0, 200}, {639, 200}, {300, 15}}) {
        EXPECT_EQ(at(x, y), 0) << x << "," << y;
    }
}

TEST_F(GraphicsServices, MalformedPenMoveIsAProgrammingError) {
    console.pset(50, 50);
    EXPECT_THROW(console.draw("Q5"), std::invalid_argument);
    console.draw("R1");  // the pen did not move on the bad string
    EXPECT_EQ(at(51, 50), ink());
}

TEST_F(GraphicsServices, DrawingTakesTheForegroundInForce) {
    console.setColors(12);
    console.line(10, 10, 20, 10);
    console.setColors(9);
    console.pset(30, 30);
    EXPECT_EQ(at(15, 10), 12);
    EXPECT_EQ(at(30, 30), 9);
}

// A label owns its cells: glyph pixels in the foreground, every other pixel black, cut
// into whatever was drawn there.
TEST_F(GraphicsServices, LabelCellsAreGlyphsOnBlack) {
    console.box(1, 16, 638, 463);
    console.floodFill(2, 18, 1, 15);
    console.moveCursor(13, 28);
    console.printLine("IC1");
    const char* label = "IC1";
    for (int y = 192; y <= 207; ++y) {
        for (int x = 216; x <= 239; ++x) {
            const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(label[(x - 216) / 8]));
            const bool on = glyph[y - 192] & (0x80 >> ((x - 216) % 8));
            ASSERT_EQ(at(x, y), on ? 15 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(at(215, 200), 1);
    EXPECT_EQ(at(240, 200), 1);
    EXPECT_EQ(at(220, 191), 1);
    EXPECT_EQ(at(220, 208), 1);
}

}  // namespace
}  // namespace trevant

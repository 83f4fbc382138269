#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "frontends/terminal/graphics_frame.h"
#include "frontends/terminal/terminal_caps.h"
#include "frontends/terminal/text_frame.h"
#include "platform/chafa_library.h"

namespace trevant {
namespace {

std::string rowOf(const TermFrame& f, int row) {
    std::string out;
    for (int c = 1; c <= f.cols; ++c) appendUtf8(out, f.at(row, c).ch);
    return out;
}

TEST(TextFrame, ShowsCodePage437InPcColours) {
    Screen s;
    s.cell(1, 1) = {0xC9, 14, 1};  // ╔ yellow on blue
    s.cell(1, 2) = {0xEA, 15, 9};  // Ω on a bright background, shown as its dark half
    s.cell(1, 3) = {0x00, 7, 0};   // 0 and 255 show as blanks
    s.cell(1, 4) = {0xFF, 7, 0};
    s.cursorVisible = true;
    s.cursorRow = 25;
    s.cursorCol = 55;
    TermFrame f = textFrame(s);
    ASSERT_EQ(f.rows, 25);
    ASSERT_EQ(f.cols, 80);
    EXPECT_EQ(f.at(1, 1), (TermCell{U'╔', TermColor::pc(14), TermColor::pc(1)}));
    EXPECT_EQ(f.at(1, 2), (TermCell{U'Ω', TermColor::pc(15), TermColor::pc(1)}));
    EXPECT_EQ(f.at(1, 3).ch, U' ');
    EXPECT_EQ(f.at(1, 4).ch, U' ');
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorRow, 25);
    EXPECT_EQ(f.cursorCol, 55);
}

TEST(SizeNotice, CentredRequestWithBothSizes) {
    TermFrame f = sizeNoticeFrame(20, 60, 25, 80);
    ASSERT_EQ(f.rows, 20);
    ASSERT_EQ(f.cols, 60);
    std::string text = "Please enlarge the terminal to 80x25 (now 60x20)";
    std::string row = rowOf(f, 10);
    std::size_t at = row.find(text);
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_EQ(at, (60 - text.size()) / 2);
    EXPECT_FALSE(f.cursorVisible);
}

TEST(SizeNotice, BrokenOverLinesInANarrowTerminal) {
    TermFrame f = sizeNoticeFrame(10, 20, 30, 80);
    std::string all;
    for (int r = 1; r <= f.rows; ++r) all += rowOf(f, r) + "|";
    EXPECT_NE(all.find("80x30"), std::string::npos) << all;
    EXPECT_NE(all.find("20x10)"), std::string::npos) << all;
}

TEST(SizeNotice, EvenATinyTerminalIsSafe) {
    TermFrame f = sizeNoticeFrame(1, 3, 25, 80);
    EXPECT_EQ(f.rows, 1);
    EXPECT_EQ(f.cols, 3);
    TermFrame none = sizeNoticeFrame(0, 0, 25, 80);
    EXPECT_EQ(none.cells.size(), 1u);
}

TEST(TerminalCaps, BackgroundEraseOnlyForKnownFamilies) {
    EXPECT_TRUE(erasesInBackgroundColor("xterm"));
    EXPECT_TRUE(erasesInBackgroundColor("xterm-256color"));
    EXPECT_TRUE(erasesInBackgroundColor("linux"));
    EXPECT_FALSE(erasesInBackgroundColor("screen-256color"));
    EXPECT_FALSE(erasesInBackgroundColor("tmux-256color"));
    EXPECT_FALSE(erasesInBackgroundColor("dumb"));
    EXPECT_FALSE(erasesInBackgroundColor(nullptr));
}

TEST(TerminalCaps, ColorDepthFromTheEnvironment) {
    struct Case {
        const char* colorterm;
        const char* term;
        ColorDepth want;
    };
    const Case cases[] = {
        {nullptr, nullptr, ColorDepth::Ansi16},
        {nullptr, "xterm", ColorDepth::Ansi16},
        {nullptr, "xterm-256color", ColorDepth::Xterm256},
        {"truecolor", "xterm", ColorDepth::TrueColor},
        {"24bit", "linux", ColorDepth::TrueColor},
        {"yes", "screen-256color", ColorDepth::Xterm256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorDepthFrom(c.colorterm, c.term), c.want)
            << (c.colorterm ? c.colorterm : "-") << " " << (c.term ? c.term : "-");
    }
}

// A graphics screen with a blue field like the results screen's.
struct GraphicsFixture : ::testing::Test {
    Screen s;
    void SetUp() override {
        s.mode = ScreenMode::Graphics;
        std::fill(s.pixels.begin(), s.pixels.end(), 1);
        s.pixelGeneration = 1;
    }
    void set(int x, int y, int colour) { s.pixels[y * Screen::kWidth + x] = colour; }
};

TEST_F(GraphicsFixture, ABlankFieldIsSpacesInItsColour) {
    GraphicsFrameBuilder b(ColorDepth::Ansi16);
    TermFrame f = b.build(s);
    ASSERT_EQ(f.rows, 30);
    ASSERT_EQ(f.cols, 80);
    EXPECT_EQ(f.at(15, 40), (TermCell{U' ', TermColor::pc(1), TermColor::pc(1)}));
}

TEST_F(GraphicsFixture, AOnePixelLineShowsAsBrailleDotsInItsColour) {
    // A vertical white line at x = 1 of cell (2, 1) and a horizontal one at y = 5 of
    // cell (1, 2): left dot column, and the second dot row.
    for (int y = 16; y < 32; ++y) set(1, y, 15);
    for (int x = 8; x < 16; ++x) set(x, 5, 15);
    GraphicsFrameBuilder b(ColorDepth::Ansi16);
    TermFrame f = b.build(s);
    EXPECT_EQ(f.at(2, 1), (TermCell{U'⡇', TermColor::pc(15), TermColor::pc(1)}));
    EXPECT_EQ(f.at(1, 2), (TermCell{U'⠒', TermColor::pc(15), TermColor::pc(1)}));
}

TEST_F(GraphicsFixture, MostlyInkedCellKeepsTheMajorityAsPaper) {
    // Cell (1, 1) white except one 4x4 block: the blue block is the dot.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) set(x, y, (x < 4 && y < 4) ? 1 : 15);
    CellInk ink = cellInk(s, 1, 1);
    EXPECT_EQ(ink.paper, 15);
    EXPECT_EQ(ink.ink, 1);
    GraphicsFrameBuilder b(ColorDepth::Ansi16);
    EXPECT_EQ(b.build(s).at(1, 1), (TermCell{U'⠁', TermColor::pc(1), TermColor::pc(15)}));
}

TEST_F(GraphicsFixture, PrintedCharactersShowAsThemselvesOnBlack) {
    s.cell(30, 1) = {'E', 15, 0};
    s.cell(30, 2) = {0xEA, 14, 0};
    GraphicsFrameBuilder b(ColorDepth::Ansi16);
    TermFrame f = b.build(s);
    EXPECT_EQ(f.at(30, 1), (TermCell{U'E', TermColor::pc(15), TermColor::pc(0)}));
    EXPECT_EQ(f.at(30, 2), (TermCell{U'Ω', TermColor::pc(14), TermColor::pc(0)}));
    EXPECT_EQ(f.at(30, 3).ch, U' ');
}

TEST_F(GraphicsFixture, ColoursFollowTheTerminalsDepth) {
    set(0, 0, 15);
    GraphicsFrameBuilder rgb(ColorDepth::TrueColor);
    EXPECT_EQ(rgb.build(s).at(1, 1).fg, TermColor::rgb(0xFFFFFF));
    EXPECT_EQ(rgb.build(s).at(1, 1).bg, TermColor::rgb(0x0000AA));
    GraphicsFrameBuilder indexed(ColorDepth::Xterm256);
    EXPECT_EQ(indexed.build(s).at(1, 1).fg, TermColor::xterm256(231));
}

// Chafa is asked for braille of a picture that holds nothing but whole braille dots, so
// it must agree with the direct rule cell for cell; a drift in its set-up shows here.
TEST_F(GraphicsFixture, ChafaAndTheDirectRuleAgree) {
    ASSERT_TRUE(chafaUsable()) << "libchafa cannot be loaded: the rule would meet itself";
    std::uint32_t seed = 7;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        set(static_cast<int>(seed >> 8) % Screen::kWidth, static_cast<int>(seed >> 20) % 480,
            static_cast<int>(seed % 3) ? 15 : 0);
    }
    for (int x = 0; x < Screen::kWidth; ++x) set(x, 200, 15);
    for (int y = 0; y < Screen::kHeight; ++y) set(y, y, 14);
    GraphicsFrameBuilder chafa(ColorDepth::Ansi16, BrailleSource::Chafa);
    GraphicsFrameBuilder direct(ColorDepth::Ansi16, BrailleSource::Direct);
    TermFrame a = chafa.build(s);
    TermFrame b = direct.build(s);
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(a.at(r, c), b.at(r, c)) << r << "," << c;
}

TEST_F(GraphicsFixture, ThePictureIsConvertedAgainOnlyWhenItChanged) {
    GraphicsFrameBuilder b(ColorDepth::Ansi16);
    b.build(s);
    set(0, 0, 15);  // a change the generation does not announce is not looked at
    EXPECT_EQ(b.build(s).at(1, 1).ch, U' ');
    ++s.pixelGeneration;
    EXPECT_EQ(b.build(s).at(1, 1).ch, U'⠁');
}

}  // namespace
}  // namespace trevant

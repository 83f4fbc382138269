#include "frontends/terminal/ansi_encoder.h"

#include <gtest/gtest.h>

#include <random>

#include "frontends/terminal/ansi_colors.h"
#include "support/vterm_screen.h"

namespace trevant {
namespace {

using testing::VtermScreen;

TEST(AnsiColors, PcColoursMapToTheirAnsiNumbers) {
    // PC counts blue as bit 0, ANSI counts red as bit 0.
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        int base = ansi[pc & 7];
        EXPECT_EQ(sgrForeground(pc), (pc < 8 ? 30 : 90) + base);
        EXPECT_EQ(sgrBackground(pc), (pc < 8 ? 40 : 100) + base);
    }
}

TEST(AnsiColors, NearestColoursOfTheVgaPalette) {
    EXPECT_EQ(nearestPc(0x0000AA), 1);
    EXPECT_EQ(nearestPc(0xAA5500), 6);
    EXPECT_EQ(nearestPc(0xFFFFFF), 15);
    EXPECT_EQ(nearestPc(0x101010), 0);
    EXPECT_EQ(nearestXterm256(0x000000), 16);
    EXPECT_EQ(nearestXterm256(0xFFFFFF), 231);
    EXPECT_EQ(nearestXterm256(0x0000AA), 19);  // cube level 175 for AA
}

// A text screen like the program's: a blue bar, a frame, a cyan field.
TermFrame sampleFrame() {
    TermFrame f(25, 80);
    for (int c = 1; c <= 80; ++c) f.at(1, c) = {U' ', TermColor::pc(15), TermColor::pc(1)};
    f.at(1, 1).ch = U'╔';
    f.at(1, 80).ch = U'╗';
    f.at(25, 1) = {U'╚', TermColor::pc(14), TermColor::pc(0)};
    f.at(25, 80) = {U'╝', TermColor::pc(14), TermColor::pc(0)};
    for (int c = 10; c < 20; ++c) f.at(12, c) = {U'Ω', TermColor::pc(0), TermColor::pc(3)};
    return f;
}

void expectShows(const VtermScreen& vt, const TermFrame& f) {
    for (int r = 1; r <= f.rows; ++r) {
        for (int c = 1; c <= f.cols; ++c) {
            const TermCell& want = f.at(r, c);
            VtermScreen::CellView got = vt.cell(r, c);
            ASSERT_EQ(got.ch, want.ch) << "row " << r << " col " << c;
            if (want.ch != U' ') {  // a blank shows no foreground
                ASSERT_EQ(got.fg, (want.fg.value & 8) + ansiFromPc(want.fg.value))
                    << "row " << r << " col " << c;
            }
            ASSERT_EQ(got.bg, (want.bg.value & 8) + ansiFromPc(want.bg.value))
                << "row " << r << " col " << c;
        }
    }
    if (f.cursorVisible) {
        EXPECT_EQ(vt.cursor().row, f.cursorRow);
        EXPECT_EQ(vt.cursor().col, f.cursorCol);
    }
    EXPECT_EQ(vt.cursorVisible(), f.cursorVisible);
}

TEST(AnsiEncoder, FullFrameShowsEveryCellAndTheBottomRightDoesNotScroll) {
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    vt.feed(AnsiEncoder::enterSequence());
    TermFrame f = sampleFrame();
    vt.feed(enc.encode(f));
    expectShows(vt, f);  // row 1 would be lost if writing (25, 80) scrolled
    EXPECT_TRUE(vt.altScreen());
}

// Entering and drawing the first frame clear the screen once between them, not twice.
TEST(AnsiEncoder, TheFirstFrameClearsTheScreenOnce) {
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    std::string bytes = AnsiEncoder::enterSequence() + enc.encode(sampleFrame());
    std::size_t clears = 0;
    for (std::size_t at = bytes.find("\x1b[2J"); at != std::string::npos;
         at = bytes.find("\x1b[2J", at + 1)) {
        ++clears;
    }
    EXPECT_EQ(clears, 1u);
}

TEST(AnsiEncoder, LeaveSequenceRestoresTheTerminal) {
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    vt.feed(AnsiEncoder::enterSequence());
    vt.feed(enc.encode(sampleFrame()));
    EXPECT_FALSE(vt.cursorVisible());
    vt.feed(AnsiEncoder::leaveSequence());
    EXPECT_FALSE(vt.altScreen());
    EXPECT_TRUE(vt.cursorVisible());
    // Autowrap is back on: 81 characters reach the second row.
    vt.feed("\x1b[H" + std::string(81, 'x'));
    EXPECT_EQ(vt.cell(2, 1).ch, U'x');
}

TEST(AnsiEncoder, AnUnchangedFrameCostsNothing) {
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    TermFrame f = sampleFrame();
    enc.encode(f);
    EXPECT_EQ(enc.encode(f), "");
}

// A line being read: the cursor after the typed text.
struct EditFixture : ::testing::Test {
    VtermScreen vt{25, 80};
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    TermFrame f = sampleFrame();
    void SetUp() override {
        f.cursorVisible = true;
        f.cursorRow = 25;
        f.cursorCol = 40;
        vt.feed(AnsiEncoder::enterSequence());
        vt.feed(enc.encode(f));
    }
    std::string step() {
        std::string bytes = enc.encode(f);
        vt.feed(bytes);
        expectShows(vt, f);
        return bytes;
    }
};

TEST_F(EditFixture, ATypedCharacterCostsOneByteOnceItsColoursAreInForce) {
    f.at(25, 40).ch = U'1';
    f.cursorCol = 41;
    EXPECT_EQ(step(), "\x1b[37m1");  // the last cell drawn was yellow
    f.at(25, 41).ch = U'2';
    f.cursorCol = 42;
    EXPECT_EQ(step(), "2");
}

TEST_F(EditFixture, ABackspaceCostsThreeBytes) {
    f.at(25, 40).ch = U'7';
    f.cursorCol = 41;
    step();
    f.at(25, 40).ch = U' ';
    f.cursorCol = 40;
    EXPECT_EQ(step(), "\b \b");
}

TEST_F(EditFixture, AFarAwayCellCostsAMoveAndItsColours) {
    f.at(3, 5) = {U'A', TermColor::pc(12), TermColor::pc(4)};
    std::string bytes = step();
    EXPECT_LE(bytes.size(), 24u) << bytes;
}

TEST_F(EditFixture, HidingAndShowingTheCursor) {
    f.cursorVisible = false;
    EXPECT_EQ(step(), "\x1b[?25l");
    f.cursorVisible = true;
    f.cursorRow = 2;
    f.cursorCol = 3;
    step();
}

TEST(AnsiEncoder, ASizeChangeRedrawsEverything) {
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    vt.feed(AnsiEncoder::enterSequence());
    vt.feed(enc.encode(sampleFrame()));
    TermFrame small(20, 60);
    small.at(10, 30).ch = U'!';
    vt.feed(enc.encode(small));
    expectShows(vt, small);
    EXPECT_EQ(vt.cell(1, 70).ch, U' ');  // the old bar is cleared away, not left beside it
    vt.feed(enc.encode(sampleFrame()));
    expectShows(vt, sampleFrame());
}

// The cursor lands a few cells right of an erased run on a frame of a new size: the
// cells skipped over are the new frame's, not the old one's.
TEST(AnsiEncoder, CursorAfterAnErasedRunOnAResizedFrame) {
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc(shown, {.backColorErase = true});
    vt.feed(AnsiEncoder::enterSequence());
    TermFrame before(25, 70);
    for (TermCell& cell : before.cells) cell.ch = U'Z';
    vt.feed(enc.encode(before));
    TermFrame after(25, 80);
    after.at(25, 1).ch = U'a';
    after.at(25, 2).ch = U'b';
    after.cursorVisible = true;
    after.cursorRow = 25;
    after.cursorCol = 6;
    vt.feed(enc.encode(after));
    expectShows(vt, after);
}

TEST(AnsiEncoder, AForgottenTerminalIsRedrawnOverWhateverItShows) {
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    vt.feed(AnsiEncoder::enterSequence());
    vt.feed(enc.encode(sampleFrame()));
    vt.feed("\x1b[0m\x1b[2J\x1b[5;5Hjunk");
    shown.forget();
    vt.feed(enc.encode(sampleFrame()));
    expectShows(vt, sampleFrame());
}

// Many random edits, each sent as a difference, must leave the terminal showing exactly
// the frame: this is what catches a wrong idea of where the terminal's cursor is.
class RandomEdits : public ::testing::TestWithParam<bool> {};

TEST_P(RandomEdits, KeepTheTerminalInStep) {
    std::mt19937 rng(12345);
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc(shown, {.backColorErase = GetParam()});
    vt.feed(AnsiEncoder::enterSequence());
    TermFrame f = sampleFrame();
    const char32_t chars[] = {U' ', U'a', U'Z', U'═', U'║', U'Ω', U'░', U'7'};
    for (int round = 0; round < 300; ++round) {
        int edits = std::uniform_int_distribution<>(0, round % 10 == 0 ? 400 : 6)(rng);
        for (int i = 0; i < edits; ++i) {
            int r = std::uniform_int_distribution<>(1, 25)(rng);
            int c = std::uniform_int_distribution<>(1, 80)(rng);
            int run = std::uniform_int_distribution<>(1, 8)(rng);
            if (rng() % 4 == 0) run *= 6;  // long blank runs, for the erasing
            TermCell cell{chars[rng() % 8], TermColor::pc(static_cast<int>(rng() % 16)),
                          TermColor::pc(static_cast<int>(rng() % 8))};
            if (rng() % 2) cell.fg = f.at(r, c).fg, cell.bg = f.at(r, c).bg;
            for (int k = 0; k < run && c + k <= 80; ++k) f.at(r, c + k) = cell;
        }
        f.cursorVisible = rng() % 3 != 0;
        f.cursorRow = std::uniform_int_distribution<>(1, 25)(rng);
        f.cursorCol = std::uniform_int_distribution<>(1, 80)(rng);
        if (round % 37 == 36) {  // a terminal too small for a while: another size
            TermFrame other(20, 60);
            other.at(10, 5).ch = U'!';
            other.cursorVisible = true;
            other.cursorRow = 10;
            other.cursorCol = 8;
            vt.feed(enc.encode(other));
            expectShows(vt, other);
        }
        vt.feed(enc.encode(f));
        SCOPED_TRACE(round);
        expectShows(vt, f);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutErase, RandomEdits, ::testing::Bool());

TEST(AnsiEncoder, ErasingMakesBlankRowsCheap) {
    TermFrame f(25, 80);
    for (TermCell& cell : f.cells) cell.bg = TermColor::pc(3);
    for (int c = 20; c <= 30; ++c) f.at(5, c) = {U'═', TermColor::pc(14), TermColor::pc(1)};
    TerminalShadow writtenOn;
    TerminalShadow erasedOn;
    AnsiEncoder writing(writtenOn);
    AnsiEncoder erasing(erasedOn, {.backColorErase = true});
    std::string written = writing.encode(f);
    std::string erased = erasing.encode(f);
    EXPECT_GT(written.size(), 2000u);
    EXPECT_LT(erased.size(), 300u);
    VtermScreen vt(25, 80);
    vt.feed(AnsiEncoder::enterSequence());
    vt.feed(erased);
    expectShows(vt, f);
}

// On a bce terminal a full redraw clears in the background most blanks have, so only
// what differs from that is drawn: a cyan screen with one word costs a few dozen bytes.
TEST(AnsiEncoder, AFullRedrawClearsInTheCommonestBackground) {
    TermFrame f(25, 80);
    for (TermCell& cell : f.cells) cell.bg = TermColor::pc(3);
    for (int c = 1; c <= 80; ++c) f.at(1, c).bg = TermColor::pc(1);
    for (int c = 0; c < 5; ++c)
        f.at(12, 30 + c) = {U"HELLO"[c], TermColor::pc(15), TermColor::pc(3)};
    TerminalShadow shown;
    AnsiEncoder enc(shown, {.backColorErase = true});
    VtermScreen vt(25, 80);
    vt.feed(AnsiEncoder::enterSequence());
    vt.feed("\x1b[44mjunk everywhere\x1b[10;10Hmore junk");
    std::string bytes = enc.encode(f);
    vt.feed(bytes);
    expectShows(vt, f);
    EXPECT_LT(bytes.size(), 60u) << bytes;
}

TEST(AnsiEncoder, ExtendedColoursReachTheTerminal) {
    VtermScreen vt(25, 80);
    TerminalShadow shown;
    AnsiEncoder enc{shown};
    vt.feed(AnsiEncoder::enterSequence());
    TermFrame f(25, 80);
    f.at(1, 1) = {U'x', TermColor::rgb(0xAA5500), TermColor::xterm256(19)};
    vt.feed(enc.encode(f));
    EXPECT_EQ(vt.cell(1, 1).fgRgb, 0xAA5500u);
    EXPECT_EQ(vt.cell(1, 1).bg, 19);
}

}  // namespace
}  // namespace trevant

// The results screen as a picture: the test plays a terminal that shows sixel or kitty
// graphics, answers the program's questions and reads back the picture it is sent.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/trevant_run.h"
#include "support/terminal_pictures.h"

namespace trevant {
namespace {

using testing::DecodedPicture;
using testing::PtyTerminal;

// The keys of one whole design, from the title screen to the results screen.
const std::string kToResults = "\r1\r12\r5\r5\r";
const char* kResultsPrompt = " Press <ENTER> to return to the MAIN MENU. ";

std::vector<std::string> programArgs(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {TREVANT_BINARY, "--terminal", "--drive-c",
                                     std::string(TREVANT_BUILD_DIR) + "/drive-c"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The results screen's picture as the headless snapshot has it.
IndexedImage snapshotPicture() {
    testing::TrevantRun run = testing::runHeadless(kToResults + "\r3\r");
    for (const testing::Snapshot& s : run.of("line")) {
        if (s.mode == "graphics" && s.png) return *s.png;
    }
    ADD_FAILURE() << "no results screen in the snapshots";
    return {};
}

void expectSnapshotPixels(const DecodedPicture& got) {
    static const IndexedImage want = snapshotPicture();
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    ASSERT_EQ(want.width, 640);
    ASSERT_EQ(want.height, 480);
    int wrong = 0;
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            int expected = want.indices[static_cast<std::size_t>(y * want.width + x)];
            if (got.at(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << got.at(x, y) << ", not "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct PictureTerminal {
    const char* name;
    int rows;                // sixels need a row below the picture
    std::string answers;     // to the program's questions
    std::string imageStart;  // where the picture begins in what the program writes
    std::string leaving;     // what takes the picture away again
};

void PrintTo(const PictureTerminal& t, std::ostream* os) {
    *os << t.name;
}

class TerminalPictures : public ::testing::TestWithParam<PictureTerminal> {};

TEST_P(TerminalPictures, TheResultsScreenIsTheSnapshotsPicture) {
    const PictureTerminal& t = GetParam();
    PtyTerminal term(t.rows, 80, programArgs());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitForBytes("\x1b[c")) << "the program asked nothing";
    // The answers arrive amid typed keys, which must all still count.
    term.type("\r" + t.answers + kToResults.substr(1));
    ASSERT_TRUE(term.waitForBytes(t.imageStart)) << "no picture";
    std::size_t start = term.written().find(t.imageStart);
    ASSERT_TRUE(term.waitForBytes("\x1b[30;63H\x1b[?25h", start)) << "no cursor for the prompt";
    std::string image = term.written().substr(start);
    DecodedPicture picture = t.name == std::string("Sixel")
                                 ? testing::decodeSixel(image).picture
                                 : testing::kittyPicture(testing::decodeKitty(image));
    expectSnapshotPixels(picture);
    EXPECT_TRUE(term.vt.cursorVisible());
    EXPECT_EQ(term.vt.cursor().row, 30);
    EXPECT_EQ(term.vt.cursor().col, 63);

    std::size_t before = term.written().size();
    term.type("\r");
    ASSERT_TRUE(term.waitForText("Make a selection from the MAIN MENU"));
    std::string after = term.written().substr(before);
    std::size_t gone = after.find(t.leaving);
    ASSERT_NE(gone, std::string::npos) << "the picture was not taken away";
    EXPECT_LT(gone, after.find("MAIN MENU"));
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalPictures,
    ::testing::Values(PictureTerminal{"Sixel", 31, "\x1b[?62;4;22c", "\x1bP9;1q", "\x1b[2J"},
                      PictureTerminal{"Kitty", 30, "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "\x1b_Ga=T",
                                      "\x1b_Ga=d,d=I,i=1"}));

// Typing at the prompt changes the picture, whose changed cell is sent; the cursor follows.
TEST(TerminalPictures, TypingAtTheResultsPromptRedrawsThePicture) {
    PtyTerminal term(31, 80, programArgs({"--graphics", "sixel"}));
    ASSERT_TRUE(term.started());
    term.type(kToResults);
    ASSERT_TRUE(term.waitForBytes("\x1b[30;63H\x1b[?25h"));
    std::size_t before = term.written().size();
    term.type("x");
    ASSERT_TRUE(term.waitForBytes("\x1b[30;64H\x1b[?25h", before));
    EXPECT_NE(term.written().find("\x1bP", before), std::string::npos);
    EXPECT_EQ(term.written().find("\x1b[2J", before), std::string::npos);
    EXPECT_LT(term.written().size() - before, 1000u) << "more than the typed cell was sent";
    term.type("\r");
    ASSERT_TRUE(term.waitForText("Make a selection from the MAIN MENU"));
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
}

// A terminal that answers without sixels, or is told to use cells, shows the braille drawing.
TEST(TerminalPictures, CellsWhenTheTerminalHasNoPictures) {
    for (const char* how : {"answers", "--graphics cells"}) {
        bool forced = std::string(how) != "answers";
        PtyTerminal term(30, 80, forced ? programArgs({"--graphics", "cells"}) : programArgs());
        ASSERT_TRUE(term.started());
        if (forced) {
            term.type(kToResults);
        } else {
            ASSERT_TRUE(term.waitForBytes("\x1b[c"));
            term.type("\x1b[?1;2c" + kToResults);
        }
        ASSERT_TRUE(term.waitForText(kResultsPrompt)) << how;
        EXPECT_EQ(term.written().find("\x1bP"), std::string::npos) << how;
        EXPECT_EQ(term.written().find("\x1b_Ga=T"), std::string::npos) << how;
        EXPECT_EQ(term.written().find("\x1b_G") == std::string::npos, forced) << how;
        term.type("\r3\r");
        EXPECT_EQ(term.waitExit(), 0) << how;
    }
}

// While the terminal is too small the notice shows instead of the picture; once it is big
// enough the picture comes back whole.
TEST(TerminalPictures, ANoticeUntilTheTerminalHoldsThePicture) {
    PtyTerminal term(25, 80, programArgs({"--graphics", "kitty"}));
    ASSERT_TRUE(term.started());
    term.type(kToResults);
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal to 80x30 (now 80x25)"));
    EXPECT_EQ(term.written().find("\x1b_Ga=T"), std::string::npos);
    std::size_t before = term.written().size();
    term.resize(30, 80);
    ASSERT_TRUE(term.waitForBytes("\x1b[30;63H\x1b[?25h", before));
    std::string redrawn = term.written().substr(before);
    EXPECT_NE(redrawn.find("\x1b[2J\x1b[?25l\x1b[H\x1b_Ga=T"), std::string::npos);
    before = term.written().size();
    term.resize(28, 80);
    ASSERT_TRUE(term.waitForText("(now 80x28)"));
    EXPECT_NE(term.written().find("\x1b_Ga=d,d=I,i=1", before), std::string::npos);
    before = term.written().size();
    term.resize(30, 80);
    // Keys typed at the notice are dropped: the Enter waits for the picture.
    ASSERT_TRUE(term.waitForBytes("\x1b_Ga=T", before));
    term.type("\r3\r");
    EXPECT_EQ(term.waitExit(), 0);
}

// However the program ends, a kitty picture is deleted before the alternate screen is left.
TEST(TerminalPictures, AKittyPictureIsDeletedOnTheWayOut) {
    PtyTerminal term(30, 80, programArgs({"--graphics", "kitty"}));
    ASSERT_TRUE(term.started());
    term.type(kToResults);
    ASSERT_TRUE(term.waitForBytes("\x1b[30;63H\x1b[?25h"));
    std::size_t before = term.written().size();
    ::kill(term.pid(), SIGTERM);
    EXPECT_EQ(term.waitExit(), 143);
    std::string after = term.written().substr(before);
    std::size_t gone = after.find("\x1b_Ga=d,d=I,i=1");
    ASSERT_NE(gone, std::string::npos);
    EXPECT_LT(gone, after.find("\x1b[?1049l"));
}

TEST(TerminalPictures, SixelsAskForARowBelowThePicture) {
    PtyTerminal term(30, 80, programArgs({"--graphics", "sixel"}));
    ASSERT_TRUE(term.started());
    term.type(kToResults);
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal to 80x31 (now 80x30)"));
    EXPECT_EQ(term.written().find("\x1bP"), std::string::npos);
    term.resize(31, 80);
    ASSERT_TRUE(term.waitForBytes("\x1bP9;1q"));
    term.type("\r3\r");
    EXPECT_EQ(term.waitExit(), 0);
}

}  // namespace
}  // namespace trevant

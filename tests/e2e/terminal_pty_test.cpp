#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/pty_terminal.h"

namespace trevant {
namespace {

using testing::PtyTerminal;

// PC colours as a terminal's palette numbers: PC 1 blue is ANSI 4, PC 3 cyan ANSI 6,
// PC 14 yellow the bright ANSI 3.
constexpr int kBlue = 4;
constexpr int kCyan = 6;
constexpr int kYellow = 11;
constexpr int kBrightWhite = 15;

const char* kTitlePrompt = "Press <ENTER> to continue.";

std::vector<std::string> programArgs() {
    return {TREVANT_BINARY, "--terminal", "--drive-c", std::string(TREVANT_BUILD_DIR) + "/drive-c"};
}

void expectRestored(PtyTerminal& term) {
    EXPECT_EQ(term.unrestored(), "");
}

struct TerminalRun : ::testing::Test {
    PtyTerminal term{25, 80, programArgs()};
    void SetUp() override {
        ASSERT_TRUE(term.started());
        ASSERT_TRUE(term.waitForText(kTitlePrompt)) << "no title screen";
    }
};

TEST_F(TerminalRun, TitleScreenInItsColoursThenTheMenuAndAnOrderlyEnd) {
    EXPECT_TRUE(term.vt.altScreen());
    EXPECT_NE(term.vt.rowText(1, 80).find("ZELVORA"), std::string::npos);
    EXPECT_EQ(term.vt.cell(1, 1).bg, kBlue);
    EXPECT_EQ(term.vt.cell(1, 40).fg, kBrightWhite);
    EXPECT_EQ(term.vt.cell(2, 1).bg, kCyan);
    EXPECT_EQ(term.vt.cell(4, 20).ch, U'╔');
    EXPECT_EQ(term.vt.cell(4, 21).ch, U'═');
    EXPECT_EQ(term.vt.cell(4, 62).ch, U'╗');
    EXPECT_EQ(term.vt.cell(5, 20).ch, U'║');
    EXPECT_EQ(term.vt.cell(7, 62).ch, U'╝');
    EXPECT_EQ(term.vt.cell(4, 20).fg, kYellow);
    EXPECT_EQ(term.vt.cell(4, 20).bg, kBlue);
    EXPECT_NE(term.vt.rowText(5, 80).find("TREVANT"), std::string::npos);
    EXPECT_EQ(term.vt.cell(25, 80).bg, kBlue);  // the bottom-right cell, without a scroll
    EXPECT_TRUE(term.vt.cursorVisible());
    EXPECT_EQ(term.vt.cursor().row, 25);
    EXPECT_EQ(term.vt.cursor().col, 55);

    term.type("\r");
    ASSERT_TRUE(term.waitForText("MAIN MENU"));
    term.type("3");
    ASSERT_TRUE(term.waitUntil([&] { return term.vt.cell(15, 39).ch == U'3'; }));
    term.type("\r");
    EXPECT_EQ(term.waitExit(), 0);
    expectRestored(term);
}

TEST_F(TerminalRun, CtrlCBreaksAndEndsWith130) {
    term.type("\x03");
    ASSERT_TRUE(term.waitForText("*Break*"));
    EXPECT_TRUE(term.screenContains("Hit any key to return to system"));
    // Still waiting for that key: a resize is answered.
    term.resize(24, 80);
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal"));
    term.resize(25, 80);
    ASSERT_TRUE(term.waitForText("Hit any key to return to system"));
    term.type("x");
    EXPECT_EQ(term.waitExit(), 130);
    expectRestored(term);
}

TEST_F(TerminalRun, SigintIsABreakToo) {
    ::kill(term.pid(), SIGINT);
    ASSERT_TRUE(term.waitForText("*Break*"));
    term.type(" ");
    EXPECT_EQ(term.waitExit(), 130);
    expectRestored(term);
}

TEST_F(TerminalRun, SigtermRestoresTheTerminalAndEndsWith143) {
    ::kill(term.pid(), SIGTERM);
    EXPECT_EQ(term.waitExit(), 143);
    expectRestored(term);
}

TEST_F(TerminalRun, AHangUpEndsTheProgramWith129) {
    term.hangUp();
    EXPECT_EQ(term.waitExit(), 129);
}

// Whatever is typed, the program neither crashes nor hangs, and the line read survives.
TEST_F(TerminalRun, HostileInputIsSurvived) {
    std::string junk;
    for (int b = 1; b < 32; ++b) {
        if (b != '\r' && b != '\n' && b != 3 && b != 0x1b) junk.push_back(static_cast<char>(b));
    }
    junk += "\xff\xfe\xc3\x28\xe2\x82\x28\xf0\x90\x28\xbc\x80";  // invalid UTF-8
    junk += "\x1b[999;999H\x1b[?1049l\x1b]0;title\x07\x1b[1;5D\x1bOP\x1b[" + std::string(500, '9');
    junk += "~" + std::string(600, 'a') + "\x1b";
    term.type(junk);
    term.type("\x7f\x7f\x1b[D\x1b[3~");
    term.type("\r");
    ASSERT_TRUE(term.waitForText("MAIN MENU"));
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    expectRestored(term);
}

int brailleCells(const PtyTerminal& term) {
    int count = 0;
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 80; ++c)
            count += term.vt.cell(r, c).ch >= 0x2801 && term.vt.cell(r, c).ch <= 0x28FF;
    return count;
}

// A whole design: the results screen needs 30 rows, so an 80x25 terminal is asked to grow.
TEST_F(TerminalRun, TheResultsScreenInAGrownTerminal) {
    term.type("\r1\r12\r5\r5\r");
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal to 80x30 (now 80x25)"));
    term.resize(30, 80);
    ASSERT_TRUE(term.waitForText("Press <ENTER> to return to the MAIN MENU."));
    // The parts list, with the panel's drawn column line between names and values.
    EXPECT_NE(term.vt.rowText(16, 80).find("R1"), std::string::npos);
    EXPECT_NE(term.vt.rowText(16, 80).find("120 Ω"), std::string::npos);
    EXPECT_NE(term.vt.rowText(24, 80).find("15 to 22 Vdc"), std::string::npos);
    EXPECT_GT(brailleCells(term), 100);       // the drawing
    EXPECT_EQ(term.vt.cell(3, 3).bg, kBlue);  // the field
    EXPECT_EQ(term.vt.cell(16, 60).ch, U'R');
    EXPECT_EQ(term.vt.cell(16, 60).fg, kYellow);  // printed characters in their own colour
    EXPECT_EQ(term.vt.cell(16, 60).bg, 0);
    term.type("\r");
    ASSERT_TRUE(term.waitForText("Make a selection from the MAIN MENU"));
    EXPECT_EQ(brailleCells(term), 0);
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    expectRestored(term);
}

// Keys typed while the request to enlarge the terminal hides the screen are the user's
// answer to the request: dropped with the bell, so that the Enter that leaves the results
// screen does not act on it unseen, nor once it shows.
TEST_F(TerminalRun, KeysAtTheNoticeAreDroppedWithTheBell) {
    term.type("\r1\r12\r5\r5\r");
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal to 80x30 (now 80x25)"));
    term.type("\r");
    ASSERT_TRUE(term.waitForBytes("\a"));
    term.resize(24, 80);
    ASSERT_TRUE(term.waitForText("80x30 (now 80x24)"));
    term.resize(25, 80);
    ASSERT_TRUE(term.waitForText("80x30 (now 80x25)"));
    EXPECT_FALSE(term.screenContains("MAIN MENU"));
    term.resize(30, 80);
    ASSERT_TRUE(term.waitUntil([&] { return !term.screenContains("Please enlarge"); }));
    // The results screen, still awaiting its Enter.
    term.waitUntil([] { return false; }, 1);
    EXPECT_FALSE(term.screenContains("Make a selection from the MAIN MENU"));
    term.type("\r");
    ASSERT_TRUE(term.waitForText("Make a selection from the MAIN MENU"));
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    expectRestored(term);
}

TEST_F(TerminalRun, CtrlCStillBreaksWhileTheScreenIsHidden) {
    term.type("\r1\r12\r5\r5\r");
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal to 80x30 (now 80x25)"));
    term.type("\x03");
    term.resize(30, 80);
    ASSERT_TRUE(term.waitForText("*Break*"));
    term.type("x");
    EXPECT_EQ(term.waitExit(), 130);
    expectRestored(term);
}

// The terminal's answer to the start-up questions, split into two pieces further apart
// than keys of one sequence ever are, is still an answer: no "2;4c" typed on the title
// line, and the sixels it names show the results screen.
TEST(TerminalAnswers, AnAnswerInPiecesIsNoKeys) {
    PtyTerminal term(31, 80, programArgs());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitForBytes("\x1b[c"));
    term.type("\x1b[?6");
    ::usleep(150 * 1000);
    term.type("2;4cZ");
    ASSERT_TRUE(
        term.waitUntil([&] { return term.vt.rowText(25, 80).find('Z') != std::string::npos; }));
    EXPECT_EQ(term.vt.rowText(25, 80).find("2;4c"), std::string::npos) << term.vt.rowText(25, 80);
    term.type("\x7f\r1\r12\r5\r5\r");
    EXPECT_TRUE(term.waitForBytes("\x1bP9;1q")) << "no sixel picture";
    term.type("\r3\r");
    EXPECT_EQ(term.waitExit(), 0);
    expectRestored(term);
}

struct BusyEnd {
    const char* name;
    int signal;         // sent, or 0
    const char* typed;  // typed, or null
    int status;
};

void PrintTo(const BusyEnd& c, std::ostream* os) {
    *os << c.name;
}

class TerminalBusy : public ::testing::TestWithParam<BusyEnd> {};

// Not only while a key is awaited: a program stuck in its work ends when it is told to,
// with its status and the terminal given back. Stuck here in writing to a terminal that
// nobody reads (a stalled connection): one resize after another, each a full redraw, fills
// what the terminal holds. (A file cannot stop it so: a series file, a snapshot file, any
// file it reads or writes that is not a regular file is refused at once.) Ctrl+C is a key
// there, the screen being drawn for a key to be awaited: the Break, then any key.
TEST_P(TerminalBusy, EndsWhenToldEvenWhileStuck) {
    const BusyEnd& c = GetParam();
    PtyTerminal term(30, 80, programArgs());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitForText(kTitlePrompt));
    term.type("\r");
    ASSERT_TRUE(term.waitForText("3"));
    for (int i = 0; i < 200; ++i) {
        term.resize(30 + i % 2, 80);  // nothing read meanwhile
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (c.signal) ::kill(term.pid(), c.signal);
    if (c.typed) term.type(c.typed);
    EXPECT_EQ(term.waitExit(), c.status);
    expectRestored(term);
}

INSTANTIATE_TEST_SUITE_P(Ends, TerminalBusy,
                         ::testing::Values(BusyEnd{"Sigterm", SIGTERM, nullptr, 143},
                                           BusyEnd{"Sighup", SIGHUP, nullptr, 129},
                                           BusyEnd{"CtrlC", 0, "\x03x", 130}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalSize, ATooSmallTerminalAsksToBeEnlargedUntilItIs) {
    PtyTerminal term(20, 60, programArgs());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitForText("Please enlarge the terminal to 80x25 (now 60x20)"));
    term.resize(25, 80);
    ASSERT_TRUE(term.waitForText(kTitlePrompt));
    EXPECT_FALSE(term.screenContains("Please enlarge"));
    EXPECT_EQ(term.vt.cell(1, 1).bg, kBlue);
    term.type("\r");
    ASSERT_TRUE(term.waitForText("MAIN MENU"));
    term.resize(24, 80);
    ASSERT_TRUE(term.waitForText("(now 80x24)"));
    term.resize(30, 100);
    ASSERT_TRUE(term.waitForText("MAIN MENU"));
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    expectRestored(term);
}

}  // namespace
}  // namespace trevant

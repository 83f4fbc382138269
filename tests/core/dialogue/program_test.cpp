#include "dialogue/program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/program_exit.h"
#include "support/scripted_frontend.h"
#include "support/scripted_run.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

using testing::ScriptedFrontend;
using testing::ScriptedRun;

// A text screen built from the layout tables, to compare cell by cell.
struct ExpectedScreen {
    std::vector<Cell> cells = std::vector<Cell>(Screen::kCols * Screen::kTextRows);

    ExpectedScreen(std::uint8_t fg, std::uint8_t bg) {
        for (Cell& c : cells) c = Cell{' ', fg, bg};
    }
    Cell& at(int row, int col) { return cells[(row - 1) * Screen::kCols + col - 1]; }
    void fill(int row, int c1, int c2, std::uint8_t ch, std::uint8_t fg, std::uint8_t bg) {
        for (int c = c1; c <= c2; ++c) at(row, c) = Cell{ch, fg, bg};
    }
    void text(int row, int col, std::string_view s, std::uint8_t fg, std::uint8_t bg) {
        for (char ch : s) at(row, col++) = Cell{static_cast<std::uint8_t>(ch), fg, bg};
    }
    void frame(int top, int bottom, int left, int right, std::uint8_t fg, std::uint8_t bg) {
        fill(top, left + 1, right - 1, 205, fg, bg);
        fill(bottom, left + 1, right - 1, 205, fg, bg);
        at(top, left) = {201, fg, bg};
        at(top, right) = {187, fg, bg};
        at(bottom, left) = {200, fg, bg};
        at(bottom, right) = {188, fg, bg};
        for (int r = top + 1; r < bottom; ++r) at(r, left) = at(r, right) = {186, fg, bg};
    }
    void shadow(int firstRow, int lastRow, int col, int bottomFrom) {
        for (int r = firstRow; r <= lastRow; ++r) fill(r, col, col + 1, ' ', 0, 0);
        fill(lastRow + 1, bottomFrom, col + 1, ' ', 0, 0);
    }
};

void expectScreen(const Screen& actual, ExpectedScreen& expected) {
    ASSERT_EQ(actual.mode, ScreenMode::Text);
    for (int r = 1; r <= Screen::kTextRows; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) {
            const Cell& a = actual.cell(r, c);
            const Cell& e = expected.at(r, c);
            ASSERT_EQ(a.ch, e.ch) << "row " << r << " col " << c;
            ASSERT_EQ(a.fg, e.fg) << "row " << r << " col " << c;
            ASSERT_EQ(a.bg & 7, e.bg) << "row " << r << " col " << c;
        }
    }
}

std::string padded(std::string_view text, int before) {
    std::string line(static_cast<std::size_t>(before), ' ');
    line += text;
    line.resize(80, ' ');
    return line;
}

ExpectedScreen titleScreen() {
    ExpectedScreen e(1, 3);
    e.text(1, 1, padded("ZELVORA", 36), 15, 1);
    e.frame(4, 7, 20, 62, 14, 1);
    e.text(5, 21, padded("TREVANT", 17).substr(0, 41), 15, 1);
    e.text(6, 21, "   Series voltage regulator design aid   ", 15, 1);
    e.shadow(5, 7, 63, 22);
    e.frame(10, 16, 20, 62, 14, 1);
    const char* lines[] = {
        "       This program computes the values  ", " of the components required to build a   ",
        " zener diode op-amp voltage regulator.   ", " This program will design for positive   ",
        " or negitive regulation.                 "};
    for (int i = 0; i < 5; ++i) e.text(11 + i, 21, lines[i], 15, 1);
    e.shadow(11, 16, 63, 22);
    e.fill(24, 1, 80, ' ', 15, 1);
    e.text(25, 1, padded("Press <ENTER> to continue.", 28), 15, 1);
    return e;
}

ExpectedScreen mainMenu() {
    ExpectedScreen e(0, 3);
    e.text(1, 1, padded("ZELVORA - TREVANT", 31), 15, 1);
    e.frame(5, 7, 20, 59, 14, 1);
    e.text(6, 21, "               MAIN MENU              ", 14, 1);
    for (int r = 8; r <= 16; r += 2) e.fill(r, 20, 59, ' ', 0, 7);
    e.text(9, 20, "    (1) Positive voltage regulation.    ", 0, 7);
    e.text(11, 20, "    (2) Negitive voltage regulation.    ", 0, 7);
    e.text(13, 20, "    (3) End this program.               ", 0, 7);
    e.text(15, 20, "     Selection is                       ", 0, 7);
    e.fill(15, 38, 40, ' ', 15, 1);
    e.shadow(6, 16, 60, 22);
    e.fill(24, 1, 80, ' ', 15, 1);
    e.text(25, 1, padded("Make a selection from the MAIN MENU then <ENTER>.", 17), 15, 1);
    return e;
}

TEST(ProgramScreens, TitleAndMainMenuAsTabled) {
    ScriptedRun run("\r3\r");
    run.runProgram();
    struct {
        const char* name;
        ExpectedScreen expected;
        int cursorRow, cursorCol;
    } screens[] = {{"title", titleScreen(), 25, 55}, {"main menu", mainMenu(), 15, 39}};
    ASSERT_GE(run.waits.size(), std::size(screens));
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        auto& [name, expected, cursorRow, cursorCol] = screens[i];
        SCOPED_TRACE(name);
        expectScreen(run.at(i), expected);
        EXPECT_EQ(run.at(i).cursorRow, cursorRow);
        EXPECT_EQ(run.at(i).cursorCol, cursorCol);
    }
}

TEST(ProgramScreens, InvalidChoiceScreenAsTabled) {
    ScriptedRun run("\r7\r\r3\r");
    run.runProgram();
    ASSERT_GE(run.waits.size(), 3u);
    ExpectedScreen expected(15, 1);
    expected.text(11, 15, "You must select 1, 2, or 3 from the MAIN MENU", 15, 1);
    expected.text(13, 18, "Press <ENTER> to return to the MAIN MENU.", 15, 1);
    expectScreen(run.at(2), expected);
    EXPECT_EQ(run.at(2).cursorRow, 13);
    EXPECT_EQ(run.at(2).cursorCol, 59);
    EXPECT_EQ(run.at(2).beeps, 1u);
    // Enter there brings the menu back.
    ASSERT_GE(run.waits.size(), 4u);
    ExpectedScreen menu = mainMenu();
    expectScreen(run.at(3), menu);
}

// Keeps the screen as the front end last showed it whenever the bell rings.
struct BellWatcher : ScriptedFrontend {
    using ScriptedFrontend::ScriptedFrontend;
    void present(const Screen& s) override {
        ScriptedFrontend::present(s);
        shown = s;
    }
    void bell() override {
        ScriptedFrontend::bell();
        atBell.push_back(shown);
    }
    Screen shown;
    std::vector<Screen> atBell;
};

TEST(ProgramScreens, InvalidChoiceBeepsOverTheClearedScreenBeforeItsMessage) {
    BellWatcher frontend("\r7\r\r3\r");
    ScreenServices services(frontend);
    EXPECT_EQ(runProgram(services, DriveC("/nonexistent", testing::readTestFile)), 0);
    ASSERT_EQ(frontend.atBell.size(), 1u);
    ExpectedScreen blank(15, 1);
    expectScreen(frontend.atBell[0], blank);
}

TEST(ProgramScreens, ChoiceThreeClearsToBlueAndEnds) {
    ScriptedRun run("\r3\r");
    run.runProgram();
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 0);
    ExpectedScreen blank(15, 1);
    expectScreen(run.screen(), blank);
    EXPECT_EQ(run.screen().cursorRow, 1);
    EXPECT_EQ(run.screen().cursorCol, 1);
}

TEST(ProgramScreens, MenuChoiceValues) {
    struct Case {
        const char* typed;
        bool invalid;
    };
    // Each answer is followed by Enter, then (if invalid) Enter again and 3 to leave.
    for (const Case& c :
         {Case{"3", false}, Case{"3.0", false}, Case{" 3", false}, Case{"+3", false},
          Case{"3E0", false}, Case{"3x", false}, Case{"", true}, Case{"1.5", true}, Case{"4", true},
          Case{"-1", true}, Case{"x1", true}, Case{"12", true}, Case{"0", true}}) {
        ScriptedRun run(std::string("\r") + c.typed + "\r\r3\r");
        run.runProgram();
        ASSERT_TRUE(run.status.has_value()) << c.typed;
        EXPECT_EQ(run.screen().beeps, c.invalid ? 1u : 0u) << c.typed;
    }
}

TEST(ProgramLoop, EachCycleStartsFromAClearedRecord) {
    // M raises the back-to-menu flag. Were it kept into the next cycle, that design would
    // skip its calculation and come back to the menu; cleared, the calculation runs and
    // stops on the missing series files.
    for (const char* abandoned : {"m\r", "12\rm\r", "12\r5\rM\r"}) {
        ScriptedRun run(std::string("\r1\r") + abandoned + "1\r12\r5\r5\rx");
        run.runProgram();
        ASSERT_TRUE(run.exit.has_value()) << abandoned;
        EXPECT_EQ(run.exit->status, exitstatus::kErrorStop) << abandoned;
        EXPECT_TRUE(run.exit->message.starts_with("Path not found")) << abandoned;
    }
}

TEST(ProgramScreens, EndOfInputAtTheMenuEndsWithStatusThree) {
    ScriptedRun run("\r");
    run.runProgram();
    ASSERT_TRUE(run.exit.has_value());
    EXPECT_EQ(run.exit->status, exitstatus::kInputEnded);
}

}  // namespace
}  // namespace trevant

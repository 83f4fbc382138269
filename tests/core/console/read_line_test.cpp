#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/program_exit.h"
#include "console_fixture.h"

namespace trevant::testing {
namespace {

class ReadLineTest : public ConsoleTest {
protected:
    std::string readAt(int r, int c, std::string_view prompt = {}) {
        console.moveCursor(r, c);
        return console.readLine(prompt);
    }
};

TEST_F(ReadLineTest, EchoesInTheCurrentColoursAndReturnsTheItem) {
    console.setColors(15, 1);
    frontend.type("  12 \n");
    EXPECT_EQ(readAt(15, 39), "12");
    EXPECT_EQ(row(15).substr(38, 5), "  12 ");
    EXPECT_EQ(rowAttr(screen(), 15).substr(76, 10), "1F1F1F1F1F");
    EXPECT_EQ(rowAttr(screen(), 15).substr(86, 2), "07");
    expectCursor(16, 1);
    EXPECT_FALSE(screen().cursorVisible);
}

TEST_F(ReadLineTest, ShowsThePromptWithoutAQuestionMark) {
    frontend.type("5\n");
    EXPECT_EQ(readAt(12, 18, "Volts "), "5");
    EXPECT_EQ(trimmed(12), std::string(17, ' ') + "Volts 5");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].screen.cursorCol, 24);
}

TEST_F(ReadLineTest, EnterAloneGivesAnEmptyItem) {
    frontend.type("\n");
    EXPECT_EQ(readAt(25, 55), "");
    expectCursor(24, 1);  // the line end on the last row scrolls as printing does
}

// The cursor and its visibility as each present showed them.
class RecordingFrontend : public ScriptedFrontend {
public:
    void present(const Screen& s) override {
        ScriptedFrontend::present(s);
        shown.push_back({s.cursorRow, s.cursorCol, s.cursorVisible});
    }
    struct Shown {
        int row, col;
        bool visible;
    };
    std::vector<Shown> shown;
};

TEST(ReadLineCursor, VisibleWhereTypingGoesAndPresentedBeforeEveryKey) {
    RecordingFrontend frontend;
    ScreenServices console{frontend};
    frontend.type("ab").press(KeyType::Left).type("\n");
    console.moveCursor(3, 10);
    EXPECT_EQ(console.readLine(""), "ab");
    ASSERT_EQ(frontend.shown.size(), 4u);  // one present per key
    const int cols[] = {10, 11, 12, 11};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(frontend.shown[i].visible);
        EXPECT_EQ(frontend.shown[i].row, 3);
        EXPECT_EQ(frontend.shown[i].col, cols[i]) << i;
    }
}

struct EditCase {
    const char* name;
    std::vector<Key> keys;  // typed after "abcd"
    const char* item;
    const char* shown;  // row 5 from column 1, trailing blanks dropped
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

Key key(KeyType t) {
    return Key::of(t);
}
Key ch(char c) {
    return Key::character(static_cast<std::uint8_t>(c));
}

class EditingKeys : public ConsoleTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingKeys, EditTheLineOnTheScreen) {
    const EditCase& c = GetParam();
    frontend.type("abcd");
    for (const Key& k : c.keys) frontend.keys.push_back(k);
    frontend.type("\n");
    console.moveCursor(5, 1);
    EXPECT_EQ(console.readLine(""), c.item);
    EXPECT_EQ(trimmed(5), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeys,
    ::testing::Values(
        EditCase{"Backspace", {key(KeyType::Backspace)}, "abc", "abc"},
        EditCase{"BackspaceInside", {key(KeyType::Left), key(KeyType::Backspace)}, "abd", "abd"},
        EditCase{"BackspaceAtStart", {key(KeyType::Home), key(KeyType::Backspace)}, "abcd", "abcd"},
        EditCase{"Del", {key(KeyType::Home), key(KeyType::Delete)}, "bcd", "bcd"},
        EditCase{"DelAtEnd", {key(KeyType::Delete)}, "abcd", "abcd"},
        EditCase{"LeftOverwrites", {key(KeyType::Left), ch('X')}, "abcX", "abcX"},
        EditCase{"RightAtEnd", {key(KeyType::Right), ch('e')}, "abcde", "abcde"},
        EditCase{"HomeThenType", {key(KeyType::Home), ch('X'), ch('Y')}, "XYcd", "XYcd"},
        EditCase{"EndThenType", {key(KeyType::Home), key(KeyType::End), ch('e')}, "abcde", "abcde"},
        EditCase{"Esc", {key(KeyType::Escape)}, "", ""},
        EditCase{"EscThenType", {key(KeyType::Escape), ch('z')}, "z", "z"},
        EditCase{"Ins", {key(KeyType::Home), key(KeyType::Insert), ch('X')}, "Xabcd", "Xabcd"},
        EditCase{"InsTwice",
                 {key(KeyType::Home), key(KeyType::Insert), key(KeyType::Insert), ch('X')},
                 "Xbcd",
                 "Xbcd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadLineTest, InsertModeEndsWithTheLine) {
    frontend.type("ab").press(KeyType::Insert).type("\n");
    readAt(5, 1);
    frontend.type("cd").press(KeyType::Home).type("X\n");
    EXPECT_EQ(readAt(6, 1), "Xd");
}

TEST_F(ReadLineTest, At255CharactersEachMoreKeyBeeps) {
    frontend.type(std::string(258, 'a') + "\n");
    EXPECT_EQ(readAt(1, 1), std::string(255, 'a'));
    EXPECT_EQ(screen().beeps, 3u);
    EXPECT_EQ(frontend.bells, 3);
    EXPECT_EQ(row(4), std::string(15, 'a') + std::string(65, ' '));
}

TEST_F(ReadLineTest, ALongLineWrapsAndScrollsTheTextArea) {
    numberRows(24);
    frontend.type(std::string(80, 'x') + "yy\n");
    EXPECT_EQ(readAt(24, 1), std::string(80, 'x') + "yy");
    // The 81st character scrolled once, the line end again.
    EXPECT_EQ(trimmed(1), "row 3");
    EXPECT_EQ(row(22), std::string(80, 'x'));
    EXPECT_EQ(trimmed(23), "yy");
    EXPECT_EQ(trimmed(24), "");
    expectCursor(24, 1);
}

TEST_F(ReadLineTest, DeletingAcrossTheWrapDoesNotScrollAgain) {
    numberRows(24);
    frontend.type(std::string(81, 'x'));
    frontend.press(KeyType::Backspace).press(KeyType::Backspace).type("zz\n");
    EXPECT_EQ(readAt(24, 1), std::string(79, 'x') + "zz");
    EXPECT_EQ(trimmed(1), "row 3");  // one scroll for the wrap, one for the line end
    EXPECT_EQ(row(22), std::string(79, 'x') + "z");
    EXPECT_EQ(trimmed(23), "z");
}

TEST_F(ReadLineTest, AFullRowThenEnterAdvancesOneRow) {
    frontend.type(std::string(80, 'q') + "\n");
    readAt(10, 1);
    EXPECT_EQ(trimmed(11), "");
    expectCursor(11, 1);
}

TEST_F(ReadLineTest, ACommaAsksAgainTwoRowsBelow) {
    console.moveCursor(16, 1);
    console.printText("left as it was");
    console.setColors(15, 1);
    frontend.type("1,2\n2\n");
    EXPECT_EQ(readAt(15, 39), "2");
    EXPECT_EQ(row(15).substr(38, 3), "1,2");
    EXPECT_EQ(trimmed(16), "left as it was");
    EXPECT_EQ(trimmed(17), "Redo from start");
    EXPECT_EQ(trimmed(18), "2");
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].screen.cursorRow, 15);
    EXPECT_EQ(waits[0].screen.cursorCol, 39);
    EXPECT_EQ(waits[1].screen.cursorRow, 18);
    EXPECT_EQ(waits[1].screen.cursorCol, 1);
    expectCursor(19, 1);
}

TEST_F(ReadLineTest, TextAfterAClosingQuoteAsksAgainWithThePrompt) {
    frontend.type("\"a\"b\n\" a,b \"\n");
    EXPECT_EQ(readAt(3, 1, "Name "), " a,b ");
    EXPECT_EQ(trimmed(5), "Redo from start");
    EXPECT_EQ(trimmed(6), "Name \" a,b \"");
}

TEST_F(ReadLineTest, ObserverSeesEachWaitOnceWithItsKind) {
    frontend.type("abc").press(KeyType::Backspace).type("\n").type("k");
    readAt(2, 1);
    console.waitForKey();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].kind, WaitKind::Line);
    EXPECT_EQ(waits[1].kind, WaitKind::Key);
    EXPECT_EQ(frontend.presents, 6);  // every key was preceded by a present
    EXPECT_TRUE(frontend.keys.empty());
}

TEST_F(ReadLineTest, WaitForKeyTakesAnyKey) {
    frontend.press(KeyType::Escape);
    console.waitForKey();
    EXPECT_TRUE(frontend.keys.empty());
}

TEST_F(ReadLineTest, BreakDuringALineReadEndsWithStatus130) {
    frontend.type("12").press(KeyType::Break).type("x");
    const ProgramExit e = exitOf([&] { readAt(15, 39); });
    EXPECT_EQ(e.status, exitstatus::kBreak);
    EXPECT_EQ(trimmed(16), "*Break*");
    EXPECT_EQ(trimmed(17), "Hit any key to return to system");
    EXPECT_TRUE(frontend.keys.empty());  // the key that ends it was waited for
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[1].kind, WaitKind::Key);
    EXPECT_FALSE(screen().cursorVisible);
}

TEST_F(ReadLineTest, BreakDuringAKeyWaitEndsWithStatus130) {
    console.moveCursor(10, 5);
    console.printText("waiting");
    frontend.press(KeyType::Break);  // then input ends: still the Break's status
    const ProgramExit e = exitOf([&] { console.waitForKey(); });
    EXPECT_EQ(e.status, exitstatus::kBreak);
    EXPECT_EQ(trimmed(11), "*Break*");
    EXPECT_EQ(trimmed(12), "Hit any key to return to system");
}

TEST_F(ReadLineTest, EndOfInputEndsWithStatus3) {
    frontend.type("12");
    const ProgramExit line = exitOf([&] { readAt(5, 1); });
    EXPECT_EQ(line.status, exitstatus::kInputEnded);
    EXPECT_FALSE(line.message.empty());
    const ProgramExit key = exitOf([&] { console.waitForKey(); });
    EXPECT_EQ(key.status, exitstatus::kInputEnded);
}

struct EndingKey {
    const char* name;
    Key key;
};

void PrintTo(const EndingKey& k, std::ostream* os) {
    *os << k.name;
}

class StopWithError : public ReadLineTest, public ::testing::WithParamInterface<EndingKey> {};

TEST_P(StopWithError, ShowsTheMessageWaitsAndEndsWithStatus1) {
    frontend.keys.push_back(GetParam().key);
    console.moveCursor(8, 1);
    const ProgramExit e = exitOf([&] { console.stopWithError("Path not found"); });
    EXPECT_EQ(e.status, exitstatus::kErrorStop);
    EXPECT_EQ(e.message, "Path not found");
    EXPECT_EQ(trimmed(8), "Path not found");
    EXPECT_EQ(trimmed(9), "Hit any key to return to system");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].kind, WaitKind::Key);
}

INSTANTIATE_TEST_SUITE_P(AnyKeyEvenBreakOrTheEnd, StopWithError,
                         ::testing::Values(EndingKey{"Character", Key::character('x')},
                                           EndingKey{"Enter", Key::of(KeyType::Enter)},
                                           EndingKey{"Break", Key::of(KeyType::Break)},
                                           EndingKey{"EndOfInput", Key::of(KeyType::EndOfInput)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadLineTest, StopWithErrorStartsOnAFreshRow) {
    console.moveCursor(8, 30);
    console.printText("half a line");
    exitOf([&] { console.stopWithError("Bad record number"); });
    EXPECT_EQ(trimmed(9), "Bad record number");
}

TEST_F(ReadLineTest, GraphicsPromptOnTheLastRowScrollsTheGrid) {
    console.setScreenMode(ScreenMode::Graphics);
    console.setColors(14);
    numberRows(29);
    frontend.type("ok\n");
    EXPECT_EQ(readAt(30, 20, " Press "), "ok");
    EXPECT_EQ(trimmed(1), "row 2");
    EXPECT_EQ(row(30).substr(19, 9), " Press ok");
    EXPECT_EQ(screen().cell(30, 27).fg, 14);
    expectCursor(29, 1);
}

}  // namespace
}  // namespace trevant::testing

#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"

namespace trevant::testing {
namespace {

std::string attrRow(const std::string& pair) {
    std::string out;
    for (int c = 0; c < Screen::kCols; ++c) out += pair;
    return out;
}

using PrintTest = ConsoleTest;

TEST_F(PrintTest, PrintsAtTheCursorInTheColoursInForce) {
    console.setColors(15, 1);
    console.moveCursor(3, 10);
    console.printText("abc");
    EXPECT_EQ(row(3).substr(9, 3), "abc");
    EXPECT_EQ(rowAttr(screen(), 3).substr(18, 6), "1F1F1F");
    EXPECT_EQ(rowAttr(screen(), 3).substr(24, 2), "07");
    expectCursor(3, 13);
}

TEST_F(PrintTest, BackgroundShowsModulo8AndForegroundAloneKeepsIt) {
    console.setColors(14, 9);
    console.printText("a");
    console.setColors(3);
    console.printText("b");
    EXPECT_EQ(rowAttr(screen(), 1).substr(0, 4), "1E13");
    EXPECT_EQ(screen().bg, 9);
}

TEST_F(PrintTest, PrintLineEndsTheLine) {
    console.moveCursor(5, 40);
    console.printLine("x");
    expectCursor(6, 1);
    console.printLine();
    expectCursor(7, 1);
}

TEST_F(PrintTest, TextThatDoesNotFitStartsANewLine) {
    console.moveCursor(4, 75);
    console.printText("abcdefg");  // 7 characters from column 75 would pass column 80
    EXPECT_EQ(trimmed(4), "");
    EXPECT_EQ(trimmed(5), "abcdefg");
    expectCursor(5, 8);
}

TEST_F(PrintTest, TextThatJustFitsStaysOnTheRow) {
    console.moveCursor(4, 75);
    console.printText("abcdef");
    EXPECT_EQ(row(4).substr(74), "abcdef");
    expectCursor(4, 81);
    console.printText("g");  // the pending wrap
    EXPECT_EQ(trimmed(5), "g");
}

TEST_F(PrintTest, AFullRowThenALineEndAdvancesOneRow) {
    console.moveCursor(7, 1);
    console.printLine(std::string(80, '='));
    EXPECT_EQ(row(7), std::string(80, '='));
    EXPECT_EQ(trimmed(8), "");
    expectCursor(8, 1);
}

TEST_F(PrintTest, LongTextWrapsCharacterByCharacter) {
    console.moveCursor(2, 1);
    console.printText(std::string(80, 'a') + std::string(80, 'b') + "cc");
    EXPECT_EQ(row(2), std::string(80, 'a'));
    EXPECT_EQ(row(3), std::string(80, 'b'));
    EXPECT_EQ(trimmed(4), "cc");
    expectCursor(4, 3);
}

TEST_F(PrintTest, LongTextAfterColumnOneStartsOnANewRow) {
    console.moveCursor(2, 5);
    console.printText(std::string(90, 'a'));
    EXPECT_EQ(trimmed(2), "");
    EXPECT_EQ(row(3), std::string(80, 'a'));
    EXPECT_EQ(trimmed(4), std::string(10, 'a'));
}

TEST_F(PrintTest, RepeatChar) {
    EXPECT_EQ(ScreenServices::repeatChar(3, 205), "\xCD\xCD\xCD");
    EXPECT_EQ(ScreenServices::repeatChar(0, 'x'), "");
    EXPECT_EQ(ScreenServices::repeatChar(-2, 'x'), "");
}

TEST_F(PrintTest, MoveCursorStaysOnTheScreen) {
    console.moveCursor(0, 0);
    expectCursor(1, 1);
    console.moveCursor(26, 99);
    expectCursor(25, 80);
}

TEST_F(PrintTest, BeepCountsAndRingsTheBell) {
    console.beep();
    console.beep();
    EXPECT_EQ(screen().beeps, 2u);
    EXPECT_EQ(frontend.bells, 2);
}

using ScrollTest = ConsoleTest;

TEST_F(ScrollTest, LineEndOnRow24ScrollsTheTextArea) {
    numberRows(25);
    console.setColors(15, 1);
    console.moveCursor(24, 10);
    console.printLine("!");
    EXPECT_EQ(trimmed(1), "row 2");
    EXPECT_EQ(trimmed(22), "row 23");
    EXPECT_EQ(trimmed(23), "row 24   !");
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(rowAttr(screen(), 24), attrRow("1F"));
    EXPECT_EQ(trimmed(25), "row 25");  // the last row never scrolls
    expectCursor(24, 1);
}

TEST_F(ScrollTest, LineEndOnTheLastRowActsAsOnRow24) {
    numberRows(24);
    console.moveCursor(25, 1);
    console.printLine(std::string(80, '-'));
    EXPECT_EQ(trimmed(1), "row 2");
    EXPECT_EQ(trimmed(23), "row 24");
    EXPECT_EQ(trimmed(24), "");
    EXPECT_EQ(row(25), std::string(80, '-'));
    expectCursor(24, 1);
}

TEST_F(ScrollTest, WrappingOffTheBottomRowScrolls) {
    numberRows(24);
    console.moveCursor(24, 1);
    console.printText(std::string(81, 'w'));
    EXPECT_EQ(trimmed(1), "row 2");
    EXPECT_EQ(row(23), std::string(80, 'w'));
    EXPECT_EQ(trimmed(24), "w");
    expectCursor(24, 2);
}

TEST_F(ScrollTest, LineEndAboveTheBottomDoesNotScroll) {
    numberRows(24);
    console.moveCursor(23, 1);
    console.printLine("");
    EXPECT_EQ(trimmed(1), "row 1");
    expectCursor(24, 1);
}

using ModeTest = ConsoleTest;

TEST_F(ModeTest, ClearScreenBlanksEveryRowInTheCurrentColours) {
    numberRows(25);
    console.setColors(1, 3);
    console.clearScreen();
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(row(r), std::string(80, ' '));
        EXPECT_EQ(rowAttr(screen(), r), attrRow("31"));
    }
    expectCursor(1, 1);
}

TEST_F(ModeTest, SettingTheModeInForceChangesNothing) {
    console.moveCursor(5, 5);
    console.printText("kept");
    console.setScreenMode(ScreenMode::Text);
    EXPECT_EQ(trimmed(5), "    kept");
    expectCursor(5, 9);
}

TEST_F(ModeTest, SwitchingModesClearsToColourZero) {
    console.setColors(15, 1);
    console.moveCursor(5, 5);
    console.printText("gone");
    const auto generation = screen().pixelGeneration;
    console.setScreenMode(ScreenMode::Graphics);
    EXPECT_EQ(screen().mode, ScreenMode::Graphics);
    EXPECT_EQ(screen().rows(), 30);
    EXPECT_EQ(trimmed(5), "");
    EXPECT_GT(screen().pixelGeneration, generation);
    expectCursor(1, 1);
    console.setScreenMode(ScreenMode::Text);
    EXPECT_EQ(rowAttr(screen(), 5).substr(0, 2), "07");
    EXPECT_EQ(screen().fg, 7);
    EXPECT_EQ(screen().bg, 0);
}

class GraphicsTextTest : public ConsoleTest {
protected:
    void SetUp() override { console.setScreenMode(ScreenMode::Graphics); }
};

TEST_F(GraphicsTextTest, CellsRecordWhatIsPrinted) {
    console.setColors(14, 1);  // graphics takes the foreground only
    console.moveCursor(16, 60);
    console.printLine("R1");
    EXPECT_EQ(row(16).substr(59, 2), "R1");
    EXPECT_EQ(screen().cell(16, 60).fg, 14);
    EXPECT_EQ(screen().cell(16, 60).bg, 0);
    EXPECT_EQ(screen().bg, 0);
    expectCursor(17, 1);
}

TEST_F(GraphicsTextTest, LineEndOnRow29ScrollsRows1To29) {
    numberRows(30);
    console.moveCursor(29, 1);
    console.printLine("");
    EXPECT_EQ(trimmed(1), "row 2");
    EXPECT_EQ(trimmed(28), "row 29");
    EXPECT_EQ(trimmed(29), "");
    EXPECT_EQ(screen().cell(29, 1).fg, 0);
    EXPECT_EQ(trimmed(30), "row 30");
    expectCursor(29, 1);
}

TEST_F(GraphicsTextTest, LineEndOnRow30ActsAsOnRow29) {
    numberRows(29);
    console.moveCursor(30, 20);
    console.printLine("prompt");
    EXPECT_EQ(trimmed(1), "row 2");
    EXPECT_EQ(trimmed(29), "");
    EXPECT_EQ(trimmed(30), std::string(19, ' ') + "prompt");
    expectCursor(29, 1);
}

TEST_F(GraphicsTextTest, ScrollMovesThePictureOfRows1To29Up16Pixels) {
    console.setColors(15);
    console.pset(3, 16);   // top of row 2
    console.pset(5, 463);  // bottom of row 29
    console.pset(7, 464);  // row 30 lies outside the text area
    console.pset(9, 0);    // top of row 1: scrolls away
    const auto generation = screen().pixelGeneration;
    console.moveCursor(29, 1);
    console.printLine();
    EXPECT_EQ(screen().pixel(3, 0), 15);
    EXPECT_EQ(screen().pixel(3, 16), 0);
    EXPECT_EQ(screen().pixel(5, 447), 15);
    EXPECT_EQ(screen().pixel(5, 463), 0);
    EXPECT_EQ(screen().pixel(7, 464), 15);
    EXPECT_EQ(screen().pixel(9, 0), 0);
    EXPECT_GT(screen().pixelGeneration, generation);
}

TEST_F(GraphicsTextTest, ClearScreenTurnsEveryPixelToColourZero) {
    console.setColors(15);
    console.pset(0, 0);
    console.pset(639, 479);
    console.clearScreen();
    EXPECT_EQ(screen().pixel(0, 0), 0);
    EXPECT_EQ(screen().pixel(639, 479), 0);
}

TEST_F(GraphicsTextTest, ClearScreenBlanksCellsAndCursorHome) {
    numberRows(30);
    console.clearScreen();
    for (int r = 1; r <= 30; ++r) EXPECT_EQ(trimmed(r), "") << r;
    expectCursor(1, 1);
}

}  // namespace
}  // namespace trevant::testing

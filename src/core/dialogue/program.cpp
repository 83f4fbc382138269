#include "dialogue/program.h"

#include <string>
#include <string_view>

#include "design/regulator_design.h"
#include "dialogue/computing_values.h"
#include "entry/enter_parameters.h"
#include "entry/title_bar.h"
#include "results/draw_schematic.h"
#include "results/parts_list.h"

namespace trevant {
namespace {

// Code-page-437 frame characters.
constexpr std::uint8_t kTopLeft = 201;
constexpr std::uint8_t kHorizontal = 205;
constexpr std::uint8_t kTopRight = 187;
constexpr std::uint8_t kVertical = 186;
constexpr std::uint8_t kBottomLeft = 200;
constexpr std::uint8_t kBottomRight = 188;

enum Colour { kBlack = 0, kBlue = 1, kCyan = 3, kGrey = 7, kYellow = 14, kWhite = 15 };

// `text` in the middle of `width` blanks; an odd blank goes after it.
std::string centred(std::string_view text, int width) {
    int before = (width - static_cast<int>(text.size())) / 2;
    std::string line(static_cast<std::size_t>(before), ' ');
    line += text;
    line.resize(static_cast<std::size_t>(width), ' ');
    return line;
}

std::string ch(std::uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

void printAt(ScreenServices& screen, int row, int col, std::string_view text) {
    screen.moveCursor(row, col);
    screen.printLine(text);
}

// The bottom line goes last: its line end on row 25 scrolls everything drawn before it up
// one row, which is what puts the title bar on row 1 and leaves row 24 a blank bar.
void printBottomLine(ScreenServices& screen, std::string_view text, int startCol) {
    std::string line(static_cast<std::size_t>(startCol - 1), ' ');
    line += text;
    line.resize(Screen::kCols, ' ');
    printAt(screen, Screen::kTextRows, 1, line);
}

// A framed box `inner` cells wide with its top-left corner at (top, left); its sides run
// down `sideRows` rows.
void drawFrame(ScreenServices& screen, int top, int left, int inner, int sideRows) {
    std::string bar = ScreenServices::repeatChar(inner, kHorizontal);
    int right = left + inner + 1;
    int bottom = top + sideRows + 1;
    printAt(screen, top, left + 1, bar);
    printAt(screen, top, left, ch(kTopLeft));
    printAt(screen, top, right, ch(kTopRight));
    printAt(screen, bottom, left + 1, bar);
    printAt(screen, bottom, left, ch(kBottomLeft));
    printAt(screen, bottom, right, ch(kBottomRight));
    for (int row = top + 1; row < bottom; ++row) {
        printAt(screen, row, left, ch(kVertical));
        printAt(screen, row, right, ch(kVertical));
    }
}

// The shadow of a box: two cells right of it from its second row down, and one row below
// it shifted two cells right.
void drawShadow(ScreenServices& screen, int firstRow, int lastRow, int col, int bottomFrom) {
    for (int row = firstRow; row <= lastRow; ++row) printAt(screen, row, col, "  ");
    printAt(screen, lastRow + 1, bottomFrom,
            std::string(static_cast<std::size_t>(col + 2 - bottomFrom), ' '));
}

// The screens' texts are the program's own, word for word and blank for blank, and so
// are their misspellings ("negitive"): they are kept on purpose, for the screens and their
// snapshots to read as they always have. Do not correct them.
constexpr std::string_view kCaption = "   Series voltage regulator design aid   ";
constexpr std::string_view kDescription[] = {
    "       This program computes the values  ", " of the components required to build a   ",
    " zener diode op-amp voltage regulator.   ", " This program will design for positive   ",
    " or negitive regulation.                 ",
};

void showTitleScreen(ScreenServices& screen) {
    screen.setColors(kBlue, kCyan);
    screen.clearScreen();
    screen.setColors(kWhite, kBlue);
    // Drawn one row lower than it ends up: the bottom line's scroll lifts it.
    printAt(screen, 2, 1, centred("ZELVORA", Screen::kCols));
    printAt(screen, 6, 21, centred("TREVANT", 41));
    printAt(screen, 7, 21, kCaption);
    screen.setColors(kYellow, kBlue);
    drawFrame(screen, 5, 20, 41, 2);
    drawFrame(screen, 11, 20, 41, 5);
    screen.setColors(kBlack, kBlack);
    drawShadow(screen, 6, 8, 63, 22);
    drawShadow(screen, 12, 17, 63, 22);
    screen.setColors(kWhite, kBlue);
    for (int i = 0; i < 5; ++i) printAt(screen, 12 + i, 21, kDescription[i]);
    printBottomLine(screen, "Press <ENTER> to continue.", 29);
    screen.moveCursor(25, 55);
    screen.readLine("");
}

constexpr std::string_view kMenuLines[] = {
    "    (1) Positive voltage regulation.    ",
    "    (2) Negitive voltage regulation.    ",
    "    (3) End this program.               ",
    "     Selection is                       ",
};

void showMainMenu(RegulatorDesign& design, ScreenServices& screen) {
    screen.setScreenMode(ScreenMode::Text);
    screen.setColors(kBlack, kCyan);
    screen.clearScreen();
    screen.setColors(kWhite, kBlue);
    printAt(screen, 2, 1, titleBar());
    printBottomLine(screen, "Make a selection from the MAIN MENU then <ENTER>.", 18);

    screen.setColors(kYellow, kBlue);
    // 39 bars from column 21; the right-hand corner then covers the last one.
    for (int row : {5, 7}) printAt(screen, row, 21, ScreenServices::repeatChar(39, kHorizontal));
    printAt(screen, 5, 20, ch(kTopLeft));
    printAt(screen, 5, 59, ch(kTopRight));
    printAt(screen, 7, 20, ch(kBottomLeft));
    printAt(screen, 7, 59, ch(kBottomRight));
    printAt(screen, 6, 20,
            ch(kVertical) + "               MAIN MENU              " + ch(kVertical));

    screen.setColors(kBlack, kGrey);
    for (int row = 8; row <= 16; row += 2) printAt(screen, row, 20, std::string(40, ' '));
    screen.setColors(kBlack, kBlack);
    drawShadow(screen, 6, 16, 60, 22);
    screen.setColors(kBlack, kGrey);
    for (int i = 0; i < 4; ++i) printAt(screen, 9 + 2 * i, 20, kMenuLines[i]);

    screen.setColors(kWhite, kBlue);
    printAt(screen, 15, 38, "   ");
    screen.moveCursor(15, 39);
    design.menuChoice = screen.readLine("");
}

void showInvalidChoice(ScreenServices& screen) {
    screen.setColors(kWhite);  // the background stays the entry field's blue
    screen.clearScreen();
    screen.beep();
    printAt(screen, 11, 15, "You must select 1, 2, or 3 from the MAIN MENU");
    screen.moveCursor(13, 18);
    screen.readLine("Press <ENTER> to return to the MAIN MENU.");
}

}  // namespace

int runProgram(ScreenServices& screen, const DriveC& driveC) {
    RegulatorDesign design;
    showTitleScreen(screen);
    for (;;) {
        design.clear();
        showMainMenu(design, screen);
        design.menuChoiceValue = ScreenServices::parseNumber(design.menuChoice);
        if (design.menuChoiceValue == 1 || design.menuChoiceValue == 2) {
            enterParameters(design, screen);
            computeOnScreen(design, screen, driveC);
            drawSchematic(design, screen);
            showPartsList(design, screen);
        } else if (design.menuChoiceValue == 3) {
            screen.clearScreen();
            return 0;
        } else {
            showInvalidChoice(screen);
        }
    }
}

}  // namespace trevant

#include "results/parts_list.h"

#include <string_view>

#include "entry/title_bar.h"
#include "results/resistor_text.h"

namespace trevant {

namespace {

constexpr int kYellow = 14;
constexpr std::uint8_t kOhmSign = 234;

// Labels stand left of the panel's divider; numbers start one column before texts so
// that their digits line up with the texts' first letters in column 67.
constexpr int kLabelCol = 60;
constexpr int kNumberCol = 66;
constexpr int kTextCol = 67;

void printLabel(ScreenServices& screen, int row, std::string_view label) {
    screen.moveCursor(row, kLabelCol);
    screen.printLine(label);
}

void printTextItem(ScreenServices& screen, int row, std::string_view label, std::string_view text) {
    printLabel(screen, row, label);
    screen.moveCursor(row, kTextCol);
    screen.printLine(text);
}

// The number and its unit run on in one row: the number without a line end, the unit
// with one.
void printNumberItem(ScreenServices& screen, int row, std::string_view label, float value,
                     std::string_view unit) {
    printLabel(screen, row, label);
    screen.moveCursor(row, kNumberCol);
    screen.printText(formatNumber(value));
    screen.printLine(unit);
}

void printResistor(ScreenServices& screen, int row, std::string_view label, float ohms) {
    printLabel(screen, row, label);
    screen.moveCursor(row, kNumberCol);
    const ResistorScale scale = scaleResistor(ohms);
    screen.printText(formatNumber(scale.shown));
    if (!scale.letter.empty()) screen.printText(scale.letter);
    screen.printLine(ScreenServices::repeatChar(1, kOhmSign));
}

void printInputVoltage(const RegulatorDesign& design, ScreenServices& screen) {
    constexpr int kRow = 24;
    if (design.polarity == "P") {
        printNumberItem(screen, kRow, "Vin", design.minInputVoltage, "to 22 Vdc");
    } else if (design.polarity == "N") {
        // The minus stands in column 67 and the number text keeps its own blank sign
        // position after it: "- 15 Vdc".
        printLabel(screen, kRow, "Vin");
        screen.moveCursor(kRow, kTextCol);
        screen.printText("-");
        screen.printText(formatNumber(design.minInputVoltage));
        screen.printLine("Vdc");
    }
}

}  // namespace

void showPartsList(const RegulatorDesign& design, ScreenServices& screen) {
    if (design.backToMenuRaised()) return;
    screen.setColors(kYellow);
    screen.moveCursor(1, 1);
    screen.printLine(titleBar());

    printResistor(screen, 16, "R1", design.r1Value);
    printResistor(screen, 17, "R2", design.r2Value);
    printResistor(screen, 18, "R3", design.r3Value);
    printResistor(screen, 19, "R4", design.r4Value);
    printResistor(screen, 20, "R5", design.r5Value);
    printTextItem(screen, 21, "C1", "100uf");
    printTextItem(screen, 22, "Q1", design.q1PartNumber);
    printTextItem(screen, 23, "Q2", design.q2PartNumber);
    printInputVoltage(design, screen);
    printNumberItem(screen, 25, "Vout", design.outputVoltage, "Vdc");
    printNumberItem(screen, 26, "Imax", design.maxLoadCurrent, "amps");
    printNumberItem(screen, 27, "D1", design.zenerVoltage, "volt,50ma");
    printTextItem(screen, 28, "IC1", "NE531N");

    // Whatever is typed here is only a way back to the menu.
    screen.moveCursor(30, 20);
    screen.readLine(" Press <ENTER> to return to the MAIN MENU. ");
}

}  // namespace trevant

#include "entry/enter_parameters.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design/design_rules.h"
#include "entry/answer.h"
#include "entry/title_bar.h"

namespace trevant {

namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kLightGrey = 7;
constexpr int kBrightWhite = 15;

// The form's lines, and the polarity heading, are all this wide from column 16, so each
// reprint covers whatever a rejected answer left on its row up to column 66.
constexpr int kFormCol = 16;
constexpr std::size_t kFormWidth = 51;

constexpr std::string_view kInstruction =
    "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ";

// One step of the form: the grey lines from `firstRow` down, then the blue field.
struct Step {
    int firstRow;
    std::array<std::string_view, 4> lines;  // an empty view ends the list early
    int fieldRow;
    int fieldCol;
    int fieldWidth;
};

struct PolarityForm {
    std::string_view heading;
    Step voltage;
    Step current;
    Polarity polarity;
};

// The texts keep the program's own spellings on purpose ("defualts", "NEGITIVE"), as every
// screen's do: do not correct them.
constexpr Step kToleranceStep{
    13,
    {" Resistor tolerance (1, 5, or 10)=", " On <ENTER> and computer defualts to 1%.", " ", {}},
    13,
    51,
    4};

constexpr PolarityForm kPositive{
    "                POSITIVE REGULATION                ",
    {6, {" ", " Regulated output voltage=", " (Select from 5 to 19 volts.)", " "}, 7, 43, 4},
    {10,
     {" Maximum expected load current (in amps)=",
      " (15 amps is the maximum for these designs.)",
      " ",
      {}},
     10,
     58,
     7},
    Polarity::Positive};

constexpr PolarityForm kNegative{
    "                NEGITIVE REGULATION                ",
    {6, {" ", " Regulated output voltage=", " (Select from -5 to -19 volts.)", " "}, 7, 43, 4},
    {10,
     {" Maximum expected load current (in amps)=",
      " (10 amps is the maximum for these designs.)",
      " ",
      {}},
     10,
     58,
     7},
    Polarity::Negative};

std::string formLine(std::string_view text) {
    std::string line(text);
    line.resize(kFormWidth, ' ');
    return line;
}

void drawFrame(double choice, ScreenServices& screen) {
    screen.setColors(kBlack, kCyan);
    screen.clearScreen();
    screen.setColors(kBrightWhite, kBlue);
    screen.moveCursor(2, 1);
    screen.printLine(titleBar());
    // The line end on the bottom row scrolls the title bar up to row 1 and leaves row 24
    // as a blank bar; everything after this is drawn at its final row.
    screen.moveCursor(25, 1);
    screen.printLine(kInstruction);
    const PolarityForm* form = choice == 1 ? &kPositive : choice == 2 ? &kNegative : nullptr;
    if (form == nullptr) return;
    screen.moveCursor(5, kFormCol);
    screen.printLine(form->heading);
}

// Draws the step's lines and empty field, then reads the answer typed into the field.
std::string askStep(const Step& step, ScreenServices& screen) {
    screen.setColors(kBlack, kLightGrey);
    int row = step.firstRow;
    for (std::string_view text : step.lines) {
        if (text.empty()) break;
        screen.moveCursor(row++, kFormCol);
        screen.printLine(formLine(text));
    }
    screen.setColors(kBrightWhite, kBlue);
    screen.moveCursor(step.fieldRow, step.fieldCol);
    screen.printLine(std::string(step.fieldWidth, ' '));
    screen.moveCursor(step.fieldRow, step.fieldCol + 1);
    return screen.readLine("");
}

// Asks the step until `accepts` takes the stored value; stores every answer's value in
// `field` as it comes. Returns false when the answer asks for the main menu.
template <typename Accepts>
bool askUntilAccepted(const Step& step, float& field, RegulatorDesign& design,
                      ScreenServices& screen, Accepts accepts) {
    for (;;) {
        const std::string answer = askStep(step, screen);
        if (asksForMainMenu(answer)) {
            design.backToMenu = true;
            return false;
        }
        field = storedSingle(ScreenServices::parseNumber(answer));
        if (accepts(field)) return true;
        screen.beep();
    }
}

}  // namespace

void enterParameters(RegulatorDesign& design, ScreenServices& screen) {
    drawFrame(design.menuChoiceValue, screen);
    const PolarityForm& form = design.menuChoiceValue == 1 ? kPositive : kNegative;

    const auto voltageAccepted = [](float v) { return voltageFits(v); };
    if (!askUntilAccepted(form.voltage, design.outputVoltage, design, screen, voltageAccepted)) {
        return;
    }
    const Polarity polarity = form.polarity;
    const auto currentAccepted = [polarity](float i) { return currentFits(i, polarity); };
    if (!askUntilAccepted(form.current, design.maxLoadCurrent, design, screen, currentAccepted)) {
        return;
    }

    const auto anyValue = [](float) { return true; };
    askUntilAccepted(kToleranceStep, design.tolerancePercent, design, screen, anyValue);
}

}  // namespace trevant

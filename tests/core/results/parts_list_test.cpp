#include "results/parts_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scripted_frontend.h"
#include "support/scripted_run.h"

namespace {

using trevant::Polarity;
using trevant::RegulatorDesign;
using trevant::Screen;
using trevant::ScreenMode;
using trevant::testing::rowText;
using trevant::testing::ScriptedRun;

// A run on the results screen, in the graphics mode showPartsList draws in. Its first
// wait is the final prompt, before Enter scrolls the picture up a row.
struct ResultsRun : ScriptedRun {
    explicit ResultsRun(std::string_view typed = "\n") : ScriptedRun(typed) {
        console.setScreenMode(ScreenMode::Graphics);
    }
};

// Columns 60 to 80 of a row: the panel's labels and values.
std::string panel(const Screen& shown, int row) {
    return rowText(shown, row).substr(59);
}

// Columns 60 to 80 of a row holding `label` at column 60 and `value` from column `col`:
// 66 for a number (its sign position), 67 for a text.
std::string item(std::string label, int col, std::string_view value) {
    label.resize(col - 60, ' ');
    label += value;
    label.resize(21, ' ');
    return label;
}

RegulatorDesign positiveDesign() {
    RegulatorDesign d;
    d.menuChoiceValue = 1;
    d.outputVoltage = 12;
    d.maxLoadCurrent = 5;
    d.tolerancePercent = 5;
    d.polarity = Polarity::Positive;
    d.minInputVoltage = 15;
    d.zenerVoltage = 6;
    d.r1Value = 120;
    d.r2Value = 150000;
    d.r3Value = 999;
    d.r4Value = 1000000;
    d.r5Value = 22100000;
    d.q1PartNumber = "2N3055";
    d.q2PartNumber = "2N3904";
    return d;
}

RegulatorDesign negativeDesign() {
    RegulatorDesign d = positiveDesign();
    d.menuChoiceValue = 2;
    d.outputVoltage = -12;
    d.maxLoadCurrent = 2.5f;
    d.polarity = Polarity::Negative;
    d.zenerVoltage = 6.5f;
    d.r1Value = 4700;
    d.r2Value = 999999;
    d.r3Value = 12000;
    d.r4Value = 5000;
    d.r5Value = 1500000;
    d.q1PartNumber = "2N3791";
    d.q2PartNumber = "2N3906";
    return d;
}

TEST(PartsList, ListsADesignOfEitherPolarity) {
    // Text at a row and column (1-based), where the panel alone does not show which
    // column a value starts in.
    struct Placed {
        int row, col;
        std::string_view text;
    };
    const struct {
        const char* name;
        RegulatorDesign design;
        std::vector<std::string> rows;  // the panel, rows 16 to 28
        std::vector<Placed> placed;
    } cases[] = {
        {"positive",
         positiveDesign(),
         {item("R1", 66, " 120 \xEA"), item("R2", 66, " 150 K\xEA"),
          item("R3", 66, " .9990001 K\xEA"), item("R4", 66, " 1 M\xEA"),
          item("R5", 66, " 2.21E+07 \xEA"), item("C1", 67, "100uf"), item("Q1", 67, "2N3055"),
          item("Q2", 67, "2N3904"), item("Vin", 66, " 15 to 22 Vdc"), item("Vout", 66, " 12 Vdc"),
          item("Imax", 66, " 5 amps"), item("D1", 66, " 6 volt,50ma"), item("IC1", 67, "NE531N")},
         {{24, 66, " 15 to 22 Vdc"}}},
        {"negative",
         negativeDesign(),
         {item("R1", 66, " 4.7 K\xEA"), item("R2", 66, " 999.999 K\xEA"),
          item("R3", 66, " 12 K\xEA"), item("R4", 66, " 5 K\xEA"), item("R5", 66, " 1.5 M\xEA"),
          item("C1", 67, "100uf"), item("Q1", 67, "2N3791"), item("Q2", 67, "2N3906"),
          item("Vin", 67, "- 15 Vdc"), item("Vout", 66, "-12 Vdc"), item("Imax", 66, " 2.5 amps"),
          item("D1", 66, " 6.5 volt,50ma"), item("IC1", 67, "NE531N")},
         // The input voltage's minus in column 67, the output voltage's in column 66.
         {{24, 67, "- 15 Vdc"}, {25, 66, "-12 Vdc"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsRun run;
        trevant::showPartsList(c.design, run.console);
        ASSERT_EQ(run.waits.size(), 1u);
        for (int row = 16; row <= 28; ++row) {
            EXPECT_EQ(panel(run.at(0), row), c.rows[row - 16]) << "row " << row;
        }
        for (const Placed& p : c.placed) {
            EXPECT_EQ(rowText(run.at(0), p.row).substr(p.col - 1, p.text.size()), p.text)
                << "row " << p.row << " col " << p.col;
        }
    }
}

TEST(PartsList, LeavesTheInputVoltageRowEmptyWithoutAPolarityCode) {
    RegulatorDesign d = positiveDesign();
    d.polarity = Polarity::None;
    ResultsRun run;
    trevant::showPartsList(d, run.console);
    EXPECT_EQ(panel(run.at(0), 24), std::string(21, ' '));
    EXPECT_EQ(panel(run.at(0), 25), item("Vout", 66, " 12 Vdc"));
}

TEST(PartsList, PutsTheTitleBarAndThePromptInYellow) {
    ResultsRun run;
    trevant::showPartsList(positiveDesign(), run.console);
    const Screen& shown = run.at(0);
    EXPECT_EQ(rowText(shown, 1), std::string(31, ' ') + "ZELVORA - TREVANT" + std::string(32, ' '));
    const std::string prompt = " Press <ENTER> to return to the MAIN MENU. ";
    EXPECT_EQ(rowText(shown, 30).substr(19, prompt.size()), prompt);
    EXPECT_EQ(shown.cursorRow, 30);
    EXPECT_EQ(shown.cursorCol, 20 + static_cast<int>(prompt.size()));
    for (auto [row, col] : {std::pair{1, 32}, {16, 60}, {16, 67}, {24, 70}, {28, 67}, {30, 21}}) {
        EXPECT_EQ(shown.cell(row, col).fg, 14) << "row " << row << " col " << col;
    }
    EXPECT_EQ(run.screen().fg, 14);
}

// Enter ends the line on row 30, the last row: it acts as on row 29 and scrolls rows 1 to
// 29, picture and all, up one row; row 30 itself never scrolls.
TEST(PartsList, EnterAtThePromptScrollsTheTextAreaOfThePicture) {
    ResultsRun run;
    run.console.setColors(15);
    run.console.box(0, 0, 639, 479);  // marks every edge of the screen
    trevant::showPartsList(positiveDesign(), run.console);
    const Screen& before = run.at(0);
    const Screen& after = run.screen();
    const auto pixelsFrom = [](const Screen& shown, int y) {
        return shown.pixels.begin() + y * Screen::kWidth;
    };
    EXPECT_TRUE(std::equal(pixelsFrom(after, 0), pixelsFrom(after, 448), pixelsFrom(before, 16)));
    EXPECT_TRUE(std::all_of(pixelsFrom(after, 448), pixelsFrom(after, 464),
                            [](std::uint8_t p) { return p == 0; }));
    EXPECT_TRUE(
        std::equal(pixelsFrom(after, 464), pixelsFrom(after, 480), pixelsFrom(before, 464)));
    for (int row = 1; row <= 28; ++row) EXPECT_EQ(rowText(after, row), rowText(before, row + 1));
    EXPECT_EQ(rowText(after, 29), std::string(80, ' '));
    EXPECT_EQ(rowText(after, 30), rowText(before, 30));
    EXPECT_EQ(after.cursorRow, 29);
    EXPECT_EQ(after.cursorCol, 1);
}

TEST(PartsList, ReturnsOnWhateverIsTypedAtThePrompt) {
    ResultsRun run("anything at all\n\n");
    trevant::showPartsList(positiveDesign(), run.console);
    EXPECT_EQ(run.waits.size(), 1u);
    EXPECT_EQ(run.frontend.keys.size(), 1u);  // the second Enter is left for the menu
}

TEST(PartsList, WritesNothingWhileBackToMenuIsRaised) {
    RegulatorDesign d = positiveDesign();
    d.backToMenu = true;
    ResultsRun run;
    const Screen before = run.screen();
    trevant::showPartsList(d, run.console);
    EXPECT_TRUE(run.waits.empty());
    EXPECT_EQ(run.frontend.keys.size(), 1u);
    EXPECT_EQ(run.screen().cells, before.cells);
    EXPECT_EQ(run.screen().fg, before.fg);
}

}  // namespace

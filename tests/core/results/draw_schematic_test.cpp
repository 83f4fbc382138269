#include "results/draw_schematic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/font.h"
#include "support/schematic_picture.h"
#include "support/scripted_frontend.h"
#include "support/scripted_run.h"

namespace trevant {
namespace {

using testing::ExpectedLabel;
using testing::expectedLabels;
using testing::renderSchematic;

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kWhite = 15;

// Each picture is drawn once; every test only reads it.
const Screen& picture(const std::string& polarity) {
    static std::map<std::string, Screen> pictures;
    auto it = pictures.find(polarity);
    if (it == pictures.end()) it = pictures.emplace(polarity, renderSchematic(polarity)).first;
    return it->second;
}

// An inclusive pixel rectangle that must be all one colour; a point is a 1x1 rectangle.
struct Probe {
    int x1, y1, x2, y2;
    int colour;
    const char* what;
};

Probe at(int x, int y, int colour, const char* what) {
    return {x, y, x, y, colour, what};
}

void expectProbes(const Screen& s, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        for (int y = p.y1; y <= p.y2; ++y) {
            for (int x = p.x1; x <= p.x2; ++x) {
                ASSERT_EQ(s.pixel(x, y), p.colour) << p.what << " at (" << x << ", " << y << ")";
            }
        }
    }
}

// What every polarity shares: the frame, the panel, the crossings, the dots, the triangle.
const std::vector<Probe> kCommonProbes = {
    at(0, 0, kBlack, "outside the frame"),
    at(639, 479, kBlack, "outside the frame"),
    {0, 0, 639, 15, kBlack, "text row 1 above the frame"},
    {0, 464, 639, 479, kBlack, "text row 30 below the frame"},
    {0, 0, 0, 479, kBlack, "left screen column"},
    {639, 0, 639, 479, kBlack, "right screen column"},
    at(1, 16, kWhite, "frame corner"),
    at(638, 463, kWhite, "frame corner"),
    at(2, 17, kBlue, "field corner"),
    at(637, 462, kBlue, "field corner"),
    at(466, 231, kBlack, "panel interior corner"),
    at(634, 449, kBlack, "panel interior corner"),
    {515, 230, 515, 450, kWhite, "panel divider"},
    {466, 231, 514, 449, kBlack, "panel interior left of the divider"},
    {516, 231, 634, 449, kBlack, "panel interior right of the divider"},
    {287, 225, 289, 225, kBlue, "gap where the inverting lead crosses x 290"},
    {291, 225, 293, 225, kBlue, "gap where the inverting lead crosses x 290"},
    {220, 64, 220, 66, kBlue, "gap where Q2's collector lead crosses the output rail"},
    at(220, 67, kWhite, "output rail across Q2's collector lead"),
    {220, 68, 220, 71, kBlue, "gap where Q2's collector lead crosses the output rail"},
    {150, 192, 150, 194, kBlue, "gap where R5's lead crosses IC1's output"},
    at(150, 195, kWhite, "IC1's output across R5's lead"),
    {150, 196, 150, 198, kBlue, "gap where R5's lead crosses IC1's output"},
    at(399, 66, kBlue, "inside the ring at (400, 67)"),
    at(401, 66, kBlue, "inside the ring at (400, 67)"),
    at(399, 68, kBlue, "inside the ring at (400, 67)"),
    at(401, 68, kBlue, "inside the ring at (400, 67)"),
    at(150, 120, kWhite, "dot centre where three leads meet"),
    at(149, 120, kWhite, "Q2's emitter lead into the dot"),
    at(151, 120, kWhite, "the pixel set inside the dot"),
    at(150, 119, kWhite, "lead up to Q1's base"),
    at(150, 121, kWhite, "lead down to R5"),
    at(149, 119, kBlue, "dot diagonal"),
    at(151, 119, kBlue, "dot diagonal"),
    at(149, 121, kBlue, "dot diagonal"),
    at(151, 121, kBlue, "dot diagonal"),
    at(220, 169, kWhite, "triangle's upper side"),
    at(219, 170, kWhite, "triangle's upper side"),
    at(221, 168, kWhite, "triangle's upper side"),
    at(220, 170, kBlue, "inside the triangle below its upper side"),
    at(220, 224, kWhite, "triangle's lower side"),
    at(219, 223, kWhite, "triangle's lower side"),
    at(221, 225, kWhite, "triangle's lower side"),
    at(220, 222, kBlue, "inside the triangle above its lower side"),
    at(180, 195, kWhite, "triangle's apex"),
    {110, 195, 180, 195, kWhite, "IC1's output lead"},
    {98, 135, 122, 135, kWhite, "Q2's base bar"},
    {138, 82, 162, 82, kWhite, "Q1's base bar"},
    {30, 67, 130, 67, kWhite, "input lead"},
    {170, 67, 570, 67, kWhite, "output rail"},
    at(24, 67, kWhite, "In terminal ring"),
    at(27, 67, kBlue, "inside the In terminal"),
    at(576, 67, kWhite, "Out terminal ring"),
    at(573, 67, kBlue, "inside the Out terminal"),
    {490, 127, 510, 127, kWhite, "C1's upper plate"},
    {490, 132, 510, 132, kWhite, "C1's lower plate"},
    {491, 128, 509, 131, kBlue, "between C1's plates"},
    {390, 371, 410, 371, kWhite, "ground bar under the divider"},
    {393, 376, 407, 376, kWhite, "ground bar under the divider"},
    {396, 381, 404, 381, kWhite, "ground bar under the divider"},
    at(392, 376, kBlue, "beside the middle ground bar"),
    {280, 368, 300, 368, kWhite, "ground bar under the R1-D1 column"},
    {400, 341, 400, 370, kWhite, "lead under R3"},
    at(395, 225, kWhite, "R4's left vertex"),
    {400, 65, 400, 96, kWhite, "lead from the output rail to R2"},
    at(405, 101, kWhite, "R2's first right vertex"),
    at(395, 111, kWhite, "R2's first left vertex"),
    at(400, 106, kWhite, "R2 crossing its axis"),
    at(400, 101, kBlue, "beside R2's vertex"),
    {400, 156, 400, 190, kWhite, "lead from R2 to R4"},
    at(405, 195, kWhite, "R4's first right vertex"),
    {400, 250, 400, 280, kWhite, "lead from R4 to R3"},
    at(395, 335, kWhite, "R3's last left vertex"),
    {150, 199, 150, 249, kWhite, "lead down to R5"},
    at(155, 254, kWhite, "R5's first right vertex"),
    at(145, 304, kWhite, "R5's last left vertex"),
    {150, 309, 150, 357, kWhite, "lead from R5 to ground"},
    {140, 358, 160, 358, kWhite, "ground bar under R5"},
    {210, 273, 230, 273, kWhite, "ground bar under IC1"},
    {216, 283, 224, 283, kWhite, "ground bar under IC1"},
    at(215, 283, kBlue, "beside the short ground bar"),
    at(225, 283, kBlue, "beside the short ground bar"),
    {490, 192, 510, 192, kWhite, "ground bar under C1"},
    at(389, 220, kWhite, "wiper arrow's upper barb"),
    at(392, 223, kWhite, "wiper arrow's upper barb"),
    at(389, 230, kWhite, "wiper arrow's lower barb"),
    at(392, 227, kWhite, "wiper arrow's lower barb"),
    at(391, 223, kBlue, "between the upper barb and the lead"),
    {1, 16, 638, 16, kWhite, "frame top"},
    {1, 463, 638, 463, kWhite, "frame bottom"},
    {1, 16, 1, 463, kWhite, "frame left"},
    {638, 16, 638, 463, kWhite, "frame right"},
    {465, 230, 635, 230, kWhite, "panel top"},
    {465, 450, 635, 450, kWhite, "panel bottom"},
    {465, 230, 465, 450, kWhite, "panel left"},
    {635, 230, 635, 450, kWhite, "panel right"},
};

const std::map<std::string, std::vector<Probe>> kPolarityProbes = {
    {"P",
     {
         at(290, 225, kWhite, "R1-D1 column across the inverting lead"),
         {290, 65, 290, 86, kWhite, "lead from the output rail to R1"},
         at(295, 91, kWhite, "R1's first right vertex"),
         at(285, 101, kWhite, "R1's first left vertex"),
         at(292, 86, kBlue, "beside R1's top"),
         {290, 146, 290, 276, kWhite, "lead from R1 to D1"},
         {280, 276, 300, 276, kWhite, "D1's bar"},
         at(275, 281, kWhite, "D1's bar bent down-left"),
         at(305, 271, kWhite, "D1's bar bent up-right"),
         at(285, 281, kWhite, "D1's triangle, left side"),
         at(295, 281, kWhite, "D1's triangle, right side"),
         at(290, 281, kBlue, "inside D1's triangle"),
         {280, 286, 300, 286, kWhite, "D1's triangle base"},
         {290, 286, 290, 368, kWhite, "lead from D1 to ground"},
         {123, 120, 128, 120, kWhite, "Q2's emitter arrow, level barb"},
         {129, 120, 129, 125, kWhite, "Q2's emitter arrow, upright barb"},
         {164, 67, 169, 67, kWhite, "Q1's emitter arrow, level barb"},
         {169, 67, 169, 72, kWhite, "Q1's emitter arrow, upright barb"},
         at(115, 132, kBlue, "no PNP arrow on Q2"),
         at(154, 79, kBlue, "no PNP arrow on Q1"),
         at(280, 126, kBlue, "no zener above R1"),
         at(300, 116, kBlue, "no zener above R1"),
         {239, 173, 245, 173, kWhite, "plus sign at the upper input: bar"},
         {242, 170, 242, 176, kWhite, "plus sign at the upper input: upright"},
         {239, 225, 245, 225, kWhite, "minus sign at the lower input"},
         {242, 222, 242, 224, kBlue, "minus sign at the lower input"},
         {242, 226, 242, 228, kBlue, "minus sign at the lower input"},
     }},
    {"N",
     {
         at(290, 225, kWhite, "R1-D1 column across the inverting lead"),
         {290, 65, 290, 115, kWhite, "lead from the output rail to D1"},
         {280, 116, 300, 116, kWhite, "D1's triangle base"},
         at(285, 121, kWhite, "D1's triangle, left side"),
         at(295, 121, kWhite, "D1's triangle, right side"),
         at(290, 120, kBlue, "inside D1's triangle"),
         {280, 126, 300, 126, kWhite, "D1's bar"},
         at(275, 131, kWhite, "D1's bar bent down-left"),
         at(305, 121, kWhite, "D1's bar bent up-right"),
         {290, 126, 290, 246, kWhite, "lead from D1 through the node to R1"},
         at(295, 251, kWhite, "R1's first right vertex"),
         at(285, 261, kWhite, "R1's first left vertex"),
         {290, 306, 290, 367, kWhite, "lead from R1 to ground"},
         {115, 135, 120, 135, kWhite, "Q2's emitter arrow, level barb"},
         {115, 130, 115, 135, kWhite, "Q2's emitter arrow, upright barb"},
         {154, 77, 154, 82, kWhite, "Q1's emitter arrow, upright barb"},
         {154, 82, 159, 82, kWhite, "Q1's emitter arrow, level barb"},
         at(125, 120, kBlue, "no NPN arrow on Q2"),
         at(169, 70, kBlue, "no NPN arrow on Q1"),
         at(165, 67, kBlue, "no NPN arrow on Q1"),
         at(295, 91, kBlue, "no R1 below the output rail"),
         at(280, 276, kBlue, "no zener below R1"),
         at(300, 286, kBlue, "no zener below R1"),
         // The reference follows the output here, so it goes to the inverting input.
         {239, 173, 245, 173, kWhite, "minus sign at the upper input"},
         {242, 170, 242, 172, kBlue, "minus sign at the upper input"},
         {242, 174, 242, 176, kBlue, "minus sign at the upper input"},
         {239, 225, 245, 225, kWhite, "plus sign at the lower input: bar"},
         {242, 222, 242, 228, kWhite, "plus sign at the lower input: upright"},
     }},
};

// A polarity that is neither "P" nor "N" leaves the R1-D1 column and the arrows out.
const std::vector<Probe> kNoPolarityProbes = {
    at(290, 225, kBlue, "no R1-D1 column across the inverting lead"),
    {290, 70, 290, 170, kBlue, "no lead between the column's dots"},
    {290, 176, 290, 367, kBlue, "no lead below the node"},
    at(125, 120, kBlue, "no arrow on Q2"),
    at(115, 132, kBlue, "no arrow on Q2"),
    at(169, 70, kBlue, "no arrow on Q1"),
    at(154, 79, kBlue, "no arrow on Q1"),
};

const std::vector<Probe>& polarityProbes(const std::string& polarity) {
    auto it = kPolarityProbes.find(polarity);
    return it == kPolarityProbes.end() ? kNoPolarityProbes : it->second;
}

class SchematicPicture : public ::testing::TestWithParam<std::string> {
protected:
    const Screen& screen() const { return picture(GetParam()); }
};

TEST_P(SchematicPicture, LeavesTheGraphicsModeInWhite) {
    EXPECT_EQ(screen().mode, ScreenMode::Graphics);
    EXPECT_EQ(screen().fg, kWhite);
}

TEST_P(SchematicPicture, CommonPartsStandWhereTheyBelong) {
    expectProbes(screen(), kCommonProbes);
}

TEST_P(SchematicPicture, PolarityPartsStandWhereTheyBelong) {
    expectProbes(screen(), polarityProbes(GetParam()));
}

TEST_P(SchematicPicture, UsesOnlyBlackBlueAndWhite) {
    for (int y = 0; y < Screen::kHeight; ++y) {
        for (int x = 0; x < Screen::kWidth; ++x) {
            const int c = screen().pixel(x, y);
            ASSERT_TRUE(c == kBlack || c == kBlue || c == kWhite)
                << "colour " << c << " at (" << x << ", " << y << ")";
        }
    }
}

// The text grid holds the labels' characters and nothing else.
TEST_P(SchematicPicture, TextGridHoldsExactlyTheLabels) {
    std::vector<std::string> rows(Screen::kGraphicsRows, std::string(Screen::kCols, ' '));
    for (const ExpectedLabel& label : expectedLabels(GetParam())) {
        rows[label.row - 1].replace(label.col - 1, label.text.size(), label.text);
    }
    for (int row = 1; row <= Screen::kGraphicsRows; ++row) {
        EXPECT_EQ(testing::rowText(screen(), row), rows[row - 1]) << "row " << row;
    }
}

// A label cell shows its glyph in white on black; no stroke runs through it.
TEST_P(SchematicPicture, LabelCellsAreWhiteGlyphsOnBlack) {
    for (const ExpectedLabel& label : expectedLabels(GetParam())) {
        for (std::size_t i = 0; i < label.text.size(); ++i) {
            const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(label.text[i]));
            const int left = (label.col - 1 + static_cast<int>(i)) * Screen::kCellWidth;
            const int top = (label.row - 1) * Screen::kCellHeight;
            for (int dy = 0; dy < Screen::kCellHeight; ++dy) {
                for (int dx = 0; dx < Screen::kCellWidth; ++dx) {
                    const bool ink = (glyph[dy] >> (7 - dx)) & 1;
                    ASSERT_EQ(screen().pixel(left + dx, top + dy), ink ? kWhite : kBlack)
                        << label.text << " at (" << left + dx << ", " << top + dy << ")";
                }
            }
        }
    }
}

// Inside the frame black shows only in the panel and in label cells: a misplaced label or
// a fill that leaks would show here.
TEST_P(SchematicPicture, BlackOnlyInThePanelAndTheLabels) {
    std::vector<bool> mayBeBlack(Screen::kWidth * Screen::kHeight, false);
    for (int y = 231; y <= 449; ++y) {
        for (int x = 466; x <= 634; ++x) mayBeBlack[y * Screen::kWidth + x] = x != 515;
    }
    for (const ExpectedLabel& label : expectedLabels(GetParam())) {
        const int left = (label.col - 1) * Screen::kCellWidth;
        const int right = left + static_cast<int>(label.text.size()) * Screen::kCellWidth;
        const int top = (label.row - 1) * Screen::kCellHeight;
        for (int y = top; y < top + Screen::kCellHeight; ++y) {
            for (int x = left; x < right; ++x) mayBeBlack[y * Screen::kWidth + x] = true;
        }
    }
    for (int y = 17; y <= 462; ++y) {
        for (int x = 2; x <= 637; ++x) {
            if (screen().pixel(x, y) != kBlack) continue;
            ASSERT_TRUE(mayBeBlack[y * Screen::kWidth + x]) << "(" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Polarities, SchematicPicture, ::testing::Values("P", "N", "X", ""),
                         [](const auto& info) {
                             return info.param.empty() ? std::string("Empty") : info.param;
                         });

// The supply pins and the inputs both swap: pin 3, the non-inverting input, takes the
// reference when positive and the wiper when negative.
TEST(DrawSchematic, PinLabelsSwapWithPolarity) {
    const Screen& positive = picture("P");
    const Screen& negative = picture("N");
    EXPECT_EQ(positive.cell(10, 27).ch, '7');
    EXPECT_EQ(positive.cell(15, 27).ch, '4');
    EXPECT_EQ(positive.cell(10, 33).ch, '3');
    EXPECT_EQ(positive.cell(14, 33).ch, '2');
    EXPECT_EQ(negative.cell(10, 27).ch, '4');
    EXPECT_EQ(negative.cell(15, 27).ch, '7');
    EXPECT_EQ(negative.cell(10, 33).ch, '2');
    EXPECT_EQ(negative.cell(14, 33).ch, '3');
}

TEST(DrawSchematic, BackToMenuLeavesTheScreenUntouched) {
    testing::ScriptedRun run;
    run.console.setColors(14, 1);
    run.console.moveCursor(3, 5);
    run.console.printText("main menu");
    const Screen before = run.screen();

    RegulatorDesign design;
    design.backToMenu = true;
    design.polarity = Polarity::Positive;
    drawSchematic(design, run.console);

    const Screen& after = run.screen();
    EXPECT_EQ(after.mode, ScreenMode::Text);
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(after.pixelGeneration, before.pixelGeneration);
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorCol, before.cursorCol);
    EXPECT_EQ(after.fg, before.fg);
    EXPECT_EQ(after.bg, before.bg);
    EXPECT_EQ(run.frontend.presents, 0);
}

// The second design of a run is drawn on a fresh screen: nothing of the first shows.
TEST(DrawSchematic, SecondDesignShowsNothingOfTheFirst) {
    testing::ScriptedRun run;
    RegulatorDesign design;
    design.polarity = Polarity::Positive;
    drawSchematic(design, run.console);
    run.console.setScreenMode(ScreenMode::Text);
    design.polarity = Polarity::Negative;
    drawSchematic(design, run.console);

    EXPECT_EQ(run.screen().pixels, picture("N").pixels);
    EXPECT_EQ(run.screen().cells, picture("N").cells);
}

}  // namespace
}  // namespace trevant

#include "results/draw_schematic.h"

#include <array>
#include <vector>

#include "results/schematic_steps.h"

namespace trevant {

namespace {

using namespace schematic;

constexpr int kWhite = 15;
constexpr int kBlue = 1;
constexpr int kBlack = 0;

// The frame, the parts-list panel, IC1's triangle and inputs, R4's wiper arrow and the
// two dots of the R1-D1 column; drawn after the mode switch and the colour. The inputs'
// bars are here; the plus sign's upright follows the polarity (kPlusUpright).
const std::vector<Step> kFirstCommonStage = {
    Box{1, 16, 638, 463},
    Fill{2, 18, kBlue, kWhite},
    Box{465, 230, 635, 450},
    Fill{466, 231, kBlack, kWhite},
    Pen{515, 230, {"D220"}},
    Line{250, 150, 250, 245},
    Line{250, 150, 180, 195},
    Line{250, 245, 180, 195},
    Pen{239, 173, {"R6"}},
    Pen{239, 225, {"R6"}},
    Pen{250, 173, {"R41"}},
    Pen{250, 225, {"R36"}},
    // The lower input's lead skips x 287..293 so that it crosses the R1-D1 column unjoined.
    Pen{294, 225, {"R100"}},
    Pen{394, 225, {"H5"}},
    Pen{394, 225, {"G5"}},
    Circle{290, 67, 2},
    Circle{290, 173, 2},
};

// NPN transistors, R1 above the zener, pin 7 on top.
const std::vector<Step> kPositiveStage = {
    Pen{290, 66, {"D20", kZigzag, "D130", "G10", "R20", "H10", "L10", "G5"}},
    Pen{290, 276, {"R10", "E5"}},
    Pen{290, 286, {"D82"}},
    Pen{123, 120, {"R5"}},
    Pen{129, 120, {"D5"}},
    Pen{169, 67, {"L5"}},
    Pen{169, 67, {"D5"}},
};
const std::array<Label, 7> kPositiveLabels = {{
    {"R1", 8, 39},
    {"D1", 18, 40},
    {"6", 12, 22},
    {"7", 10, 27},
    {"3", 10, 33},
    {"2", 14, 33},
    {"4", 15, 27},
}};

// PNP transistors, the zener above R1, pins 4 and 7 exchanged, and the op-amp's inputs
// exchanged too: here D1 hangs from the output, so the reference moves one for one with
// it while the wiper moves by about half. Fed to the non-inverting input as the positive
// circuit has it, the reference would make the loop's feedback positive and the output
// latch near 0 V; on the inverting input, with the wiper on the non-inverting one, the
// loop regulates at the voltage the divider sets.
const std::vector<Step> kNegativeStage = {
    Pen{290, 66, {"D49"}},
    Pen{275, 131, {"E5", "R20", "E5"}},
    Pen{290, 126, {"H10", "R20", "G10"}},
    Pen{290, 126, {"D120", kZigzag, "D61"}},
    Pen{115, 135, {"R5"}},
    Pen{115, 130, {"D5"}},
    Pen{154, 82, {"U5"}},
    Pen{154, 82, {"R5"}},
};
const std::array<Label, 7> kNegativeLabels = {{
    {"D1", 8, 40},
    {"R1", 18, 39},
    {"6", 12, 22},
    {"4", 10, 27},
    {"3", 14, 33},
    {"2", 10, 33},
    {"7", 15, 27},
}};

// The plus sign's upright, on the non-inverting input: the upper one (the reference's)
// unless the design is negative, then the lower one (the wiper's).
const Pen kPlusUpright = {242, 170, {"D6"}};
const Pen kPlusUprightNegative = {242, 222, {"D6"}};

// Grounds, the divider R2-R4-R3, the transistors, R5, the terminals and C1.
const std::vector<Step> kSecondCommonStage = {
    Ground{290, 368},
    Circle{400, 67, 2},
    Pen{400, 66, {"D30", kZigzag, "D34", kZigzag, "D30", kZigzag, "D30"}},
    Ground{400, 371},
    Pen{180, 195, {"L70", "U60"}},
    Pen{98, 135, {"R24"}},
    Pen{105, 135, {"H15", "L20", "U95", "R150", "D38"}},
    // Q2's collector lead resumes below the output rail, crossing it unjoined.
    Pen{220, 72, {"D96"}},
    Pen{220, 223, {"D50"}},
    Ground{220, 273},
    Pen{115, 135, {"E15", "R20", "U38"}},
    Circle{150, 120, 2},
    // Three leads meet in this dot, so its middle is filled in by hand.
    Pen{151, 120, {}},
    Pen{150, 120, {"D71"}},
    // R5's lead resumes below IC1's output lead, crossing it unjoined.
    Pen{150, 199, {"D50", kZigzag, "D48"}},
    Ground{150, 358},
    Circle{110, 125, 20},
    Circle{150, 70, 20},
    Pen{138, 82, {"R24"}},
    Pen{145, 82, {"H15", "L100"}},
    Circle{573, 67, 3},
    Pen{155, 82, {"E15", "R400"}},
    Circle{27, 67, 3},
    Circle{70, 67, 2},
    Circle{500, 67, 2},
    Pen{500, 66, {"D60"}},
    Pen{490, 127, {"R20"}},
    Pen{490, 132, {"R20"}},
    Pen{500, 132, {"D60"}},
    Ground{500, 192},
};
const std::array<Label, 10> kCommonLabels = {{
    {"Q1", 3, 17},
    {"Q2", 6, 12},
    {"R5", 18, 21},
    {"R3", 20, 53},
    {"R4", 14, 53},
    {"R2", 8, 53},
    {"C1", 8, 65},
    {"IC1", 13, 28},
    {"In", 5, 2},
    {"Out", 5, 74},
}};

void drawPolarityStage(Polarity polarity, ScreenServices& screen) {
    if (polarity == Polarity::Positive) {
        runSteps(kPositiveStage, screen);
        printLabels(kPositiveLabels, screen);
    } else if (polarity == Polarity::Negative) {
        runSteps(kNegativeStage, screen);
        printLabels(kNegativeLabels, screen);
    }
}

}  // namespace

void drawSchematic(const RegulatorDesign& design, ScreenServices& screen) {
    if (design.backToMenu) return;
    screen.setScreenMode(ScreenMode::Graphics);
    screen.setColors(kWhite);
    runSteps(kFirstCommonStage, screen);
    const Step upright =
        design.polarity == Polarity::Negative ? kPlusUprightNegative : kPlusUpright;
    runSteps({&upright, 1}, screen);
    drawPolarityStage(design.polarity, screen);
    runSteps(kSecondCommonStage, screen);
    printLabels(kCommonLabels, screen);
}

}  // namespace trevant

#include "support/schematic_picture.h"

#include "design/regulator_design.h"
#include "results/draw_schematic.h"
#include "support/scripted_run.h"

namespace trevant::testing {

namespace {

// "P" and "N" as the record's letters; anything else is no polarity.
Polarity polarityOfLetter(const std::string& letter) {
    if (letter == polarityLetter(Polarity::Positive)) return Polarity::Positive;
    if (letter == polarityLetter(Polarity::Negative)) return Polarity::Negative;
    return Polarity::None;
}

}  // namespace

Screen renderSchematic(const std::string& polarity) {
    ScriptedRun run;
    RegulatorDesign design;
    design.polarity = polarityOfLetter(polarity);
    drawSchematic(design, run.console);
    return run.screen();
}

std::vector<ExpectedLabel> expectedLabels(const std::string& polarity) {
    std::vector<ExpectedLabel> labels = {
        {"Q1", 3, 17}, {"Q2", 6, 12}, {"R5", 18, 21},  {"R3", 20, 53}, {"R4", 14, 53},
        {"R2", 8, 53}, {"C1", 8, 65}, {"IC1", 13, 28}, {"In", 5, 2},   {"Out", 5, 74},
    };
    const Polarity shown = polarityOfLetter(polarity);
    const bool positive = shown == Polarity::Positive;
    if (positive || shown == Polarity::Negative) {
        labels.insert(labels.end(), {{"R1", positive ? 8 : 18, 39},
                                     {"D1", positive ? 18 : 8, 40},
                                     {"6", 12, 22},
                                     {"7", positive ? 10 : 15, 27},
                                     {"4", positive ? 15 : 10, 27},
                                     {"3", positive ? 10 : 14, 33},
                                     {"2", positive ? 14 : 10, 33}});
    }
    return labels;
}

}  // namespace trevant::testing

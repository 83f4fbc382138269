#include <gtest/gtest.h>

#include <set>
#include <string>

#include "circuit/drawn_circuit.h"
#include "support/design_fixture.h"
#include "support/schematic_picture.h"

namespace trevant {
namespace {

// The text printed from a cell onwards, up to the next blank.
std::string wordAt(const Screen& screen, int row, int col) {
    std::string word;
    for (; col <= Screen::kCols && screen.cell(row, col).ch != ' '; ++col)
        word += char(screen.cell(row, col).ch);
    return word;
}

std::set<std::string> netsOf(const Part& part) {
    std::set<std::string> nets;
    for (const PartPin& pin : part.pins) nets.insert(pin.net);
    return nets;
}

// The results screen shows what the circuit's description wires, read off the picture:
// the pin numbers at IC1's upper input (the lead from the R1-D1 column) and its lower
// input (R4's wiper), at its upper supply pin (the input rail) and its lower one (common)
// and at its output, the input that carries the plus sign, and which of R1 and D1 stands
// at the output's end of the column; the description places each of them the same way up.
// A drawing changed without the description, or the other way round, fails here.
TEST(DrawnCircuit, ResultsScreenShowsWhatTheDescriptionWires) {
    constexpr int kWhite = 15;
    for (const char* polarity : {"P", "N"}) {
        SCOPED_TRACE(polarity);
        const Screen picture = testing::renderSchematic(polarity);
        const Circuit c = *drawnCircuit(testing::computedDesign(*polarity == 'N', 12, 2, 5));
        const Part& ic1 = *findPart(c, "IC1");
        auto net = [&](int row, int col) { return pinNet(ic1, wordAt(picture, row, col)); };
        auto y = [&](int row, int col) { return pinPoint(ic1, wordAt(picture, row, col))->y; };
        EXPECT_EQ(net(10, 33), "ref");
        EXPECT_EQ(net(14, 33), "wiper");
        EXPECT_EQ(net(10, 27), "in");
        EXPECT_EQ(net(15, 27), "0");
        EXPECT_EQ(net(12, 22), "driver_base");
        EXPECT_LT(y(10, 33), y(14, 33));
        EXPECT_LT(y(10, 27), y(15, 27));

        // The plus sign's upright crosses its bar: at the upper input or at the lower one.
        bool upperPlus = true;
        for (int py = 170; py <= 176; ++py)
            upperPlus = upperPlus && picture.pixel(242, py) == kWhite;
        EXPECT_EQ(pinNet(ic1, "3"), upperPlus ? "ref" : "wiper");

        std::string top = wordAt(picture, 8, 39), bottom = wordAt(picture, 18, 39);
        if (top.empty()) top = wordAt(picture, 8, 40);
        if (bottom.empty()) bottom = wordAt(picture, 18, 40);
        const Part* upper = findPart(c, top);
        const Part* lower = findPart(c, bottom);
        ASSERT_TRUE(upper && lower) << top << " / " << bottom;
        EXPECT_EQ(netsOf(*upper), (std::set<std::string>{"out", "ref"})) << top;
        EXPECT_EQ(netsOf(*lower), (std::set<std::string>{"ref", "0"})) << bottom;
        EXPECT_LT(upper->place.at.y, lower->place.at.y);
    }
}

// Every part the screen labels is in the description, and no other.
TEST(DrawnCircuit, HasThePartsTheScreenLabels) {
    for (const char* polarity : {"P", "N"}) {
        const Circuit c = *drawnCircuit(testing::computedDesign(*polarity == 'N', 12, 2, 5));
        std::set<std::string> labelled, described;
        for (const auto& label : testing::expectedLabels(polarity)) {
            if (std::isalpha(static_cast<unsigned char>(label.text[0])))
                labelled.insert(label.text);
        }
        for (const Terminal& terminal : c.terminals) described.insert(terminal.name);
        for (const Part& part : c.parts) described.insert(part.reference);
        EXPECT_EQ(described, labelled) << polarity;
    }
}

}  // namespace
}  // namespace trevant

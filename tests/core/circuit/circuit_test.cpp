#include "circuit/circuit.h"

#include <gtest/gtest.h>

#include <string>

#include "circuit/drawn_circuit.h"
#include "circuit/symbols.h"
#include "support/circuit_nets.h"
#include "support/design_fixture.h"

namespace trevant {
namespace {

using testing::computedDesign;

Circuit drawn(bool negative) {
    return *drawnCircuit(computedDesign(negative, 12, 2, 5));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The placement makes exactly the nets the pins name: every wire ends on a pin, a
// terminal, a ground or another wire's end, nothing stands on a wire's middle, and every
// pin the circuit wires is on a symbol of the library table.
TEST(Circuit, PlacementMakesTheNetsItsPinsName) {
    for (bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative" : "positive");
        const Circuit c = drawn(negative);
        for (const Part& part : c.parts) {
            ASSERT_FALSE(symbolPins(part.symbol).empty()) << part.reference << " " << part.symbol;
            for (const PartPin& pin : part.pins)
                EXPECT_TRUE(pinPoint(part, pin.number)) << part.reference << "." << pin.number;
        }
        std::vector<std::string> faults;
        EXPECT_EQ(testing::readNets(testing::placedSchematic(c), faults),
                  testing::describedNets(c));
        EXPECT_EQ(joined(faults), "");
    }
}

// The nets as the notes on the drawing give them, for the pins whose place differs.
TEST(Circuit, EachPolarityWiresTheReferenceAndTheOpAmpAsDrawn) {
    const struct {
        bool negative;
        const char* pins[7][3];
    } table[] = {
        {false,
         {{"IC1", "3", "ref"},
          {"IC1", "2", "wiper"},
          {"IC1", "7", "in"},
          {"IC1", "4", "0"},
          {"R1", "1", "out"},
          {"D1", "1", "ref"},
          {"C1", "1", "out"}}},
        {true,
         {{"IC1", "3", "wiper"},
          {"IC1", "2", "ref"},
          {"IC1", "4", "in"},
          {"IC1", "7", "0"},
          {"R1", "2", "0"},
          {"D1", "2", "out"},
          {"C1", "1", "0"}}},
    };
    for (const auto& row : table) {
        const Circuit c = drawn(row.negative);
        for (const auto& [reference, number, net] : row.pins) {
            EXPECT_EQ(pinNet(*findPart(c, reference), number), net)
                << row.negative << " " << reference << "." << number;
        }
    }
}

TEST(Circuit, NoneWithoutAPolarity) {
    RegulatorDesign d = computedDesign(false, 12, 2, 5);
    d.backToMenu = true;
    EXPECT_FALSE(drawnCircuit(d));
    d.backToMenu = false;
    d.polarity = Polarity::None;
    EXPECT_FALSE(drawnCircuit(d));
}

// A quarter turn anticlockwise takes a pin above the origin to its left; a mirror
// exchanges left and right.
TEST(Circuit, PlacementTurnsAnticlockwiseAndMirrorsLeftToRight) {
    EXPECT_EQ(placed({{10, 10}, 90}, {0, -3}), (GridPoint{7, 10}));
    EXPECT_EQ(placed({{10, 10}, 270}, {0, -3}), (GridPoint{13, 10}));
    EXPECT_EQ(placed({{10, 10}, 180}, {2, -4}), (GridPoint{8, 14}));
    EXPECT_EQ(placed({{10, 10}, 0, true}, {3, 1}), (GridPoint{7, 11}));
}

}  // namespace
}  // namespace trevant

#include "review/netlist.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "review/simulation.h"
#include "support/design_fixture.h"
#include "support/schematic_picture.h"

namespace trevant {
namespace {

using testing::computedDesign;

bool has(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

// The parts as the schematic of each polarity wires them, with the chosen values.
TEST(Netlist, WiresEachPolarityAsDrawn) {
    const struct {
        bool negative;
        std::vector<std::string> lines;
    } table[] = {
        {false,
         {".param vin=22 wiper=0.5 iload=2", ".param vz=6", "Q1 in driver_emitter out 2N3055",
          "Q2 in driver_base driver_emitter 2N3904", "XIC1 wiper ref 0 ic1_out in NE531 params: ccomp={ccomp} scale={ic1scale}",
          "R1 out ref 120", "D1 0 ref ZENER", "R2 out r4_top 150000",
          "R4A r4_top wiper {max(200000*(1-wiper),1m)}", "R3 r4_bottom 0 150000",
          "R5 driver_emitter 0 13000", "RLOAD out 0 {12/max(iload,1n)}"}},
        {true,
         {".param vin=-22 wiper=0.5 iload=2", "Q1 in driver_emitter out 2N3791",
          "Q2 in driver_base driver_emitter 2N3906", "XIC1 ref wiper in ic1_out 0 NE531 params: ccomp={ccomp} scale={ic1scale}",
          "R1 ref 0 120", "D1 out ref ZENER"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.negative ? "negative" : "positive");
        const std::string netlist = spiceNetlist(computedDesign(row.negative, 12, 2, 5), {});
        for (const std::string& line : row.lines) EXPECT_TRUE(has(netlist, line)) << line;
    }
}

// Each element line's nodes, keyed by its name ("XIC1": its nodes without the subcircuit).
std::map<std::string, std::vector<std::string>> elementNodes(const std::string& netlist) {
    std::map<std::string, std::vector<std::string>> nodes;
    std::istringstream lines(netlist);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '*' || line[0] == '.' || line[0] == '+') continue;
        line = line.substr(0, line.find(" params:"));  // a subcircuit's parameters
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        std::vector<std::string> rest;
        while (words >> word) rest.push_back(word);
        if (!rest.empty()) rest.pop_back();  // the value or the model
        nodes[name] = rest;
    }
    return nodes;
}

// The text printed from a cell onwards, up to the next blank.
std::string wordAt(const Screen& screen, int row, int col) {
    std::string word;
    for (; col <= Screen::kCols && screen.cell(row, col).ch != ' '; ++col)
        word += char(screen.cell(row, col).ch);
    return word;
}

// The netlist follows what the picture of its polarity shows, read off the picture: the
// pin numbers at IC1's upper input (the lead from the R1-D1 column) and its lower input
// (R4's wiper), at its upper supply pin (the input rail) and its lower one (common), the
// input that carries the plus sign, and which of R1 and D1 stands at the output's end of
// the column. A drawing changed without the netlist, or the other way round, fails here.
TEST(Netlist, WiresWhatThePictureOfEachPolarityShows) {
    constexpr int kWhite = 15;
    for (const char* polarity : {"P", "N"}) {
        SCOPED_TRACE(polarity);
        const Screen picture = testing::renderSchematic(polarity);
        const auto nodes =
            elementNodes(spiceNetlist(computedDesign(*polarity == 'N', 12, 2, 5), {}));
        ASSERT_EQ(nodes.at("XIC1").size(), 5u);
        std::map<std::string, std::string> pinNode;  // IC1's pins 2, 3, 4, 6, 7 in order
        const char* pins[] = {"2", "3", "4", "6", "7"};
        for (int i = 0; i < 5; ++i) pinNode[pins[i]] = nodes.at("XIC1")[i];

        EXPECT_EQ(pinNode.at(wordAt(picture, 10, 33)), "ref");
        EXPECT_EQ(pinNode.at(wordAt(picture, 14, 33)), "wiper");
        EXPECT_EQ(pinNode.at(wordAt(picture, 10, 27)), "in");
        EXPECT_EQ(pinNode.at(wordAt(picture, 15, 27)), "0");
        EXPECT_EQ(pinNode.at(wordAt(picture, 12, 22)), "ic1_out");

        // The plus sign's upright crosses its bar: at the upper input or at the lower one.
        bool upperPlus = true;
        for (int y = 170; y <= 176; ++y) upperPlus = upperPlus && picture.pixel(242, y) == kWhite;
        EXPECT_EQ(pinNode.at("3"), upperPlus ? "ref" : "wiper");

        std::string top = wordAt(picture, 8, 39), bottom = wordAt(picture, 18, 39);
        if (top.empty()) top = wordAt(picture, 8, 40);
        if (bottom.empty()) bottom = wordAt(picture, 18, 40);
        ASSERT_TRUE(nodes.count(top) && nodes.count(bottom)) << top << " / " << bottom;
        EXPECT_EQ(std::set<std::string>(nodes.at(top).begin(), nodes.at(top).end()),
                  (std::set<std::string>{"out", "ref"}))
            << top;
        EXPECT_EQ(std::set<std::string>(nodes.at(bottom).begin(), nodes.at(bottom).end()),
                  (std::set<std::string>{"ref", "0"}))
            << bottom;
    }
}

TEST(Netlist, SettingsBecomeTheParameters) {
    const RegulatorDesign d = computedDesign(true, 7, 3, 10);
    const std::string netlist =
        spiceNetlist(d, {.inputVoltage = 18.5f, .wiper = 0, .loadCurrent = 0.25f, .models = "M\n"});
    EXPECT_TRUE(has(netlist, ".param vin=-18.5 wiper=0 iload=0.25")) << netlist;
    EXPECT_TRUE(has(netlist, ".param vz=3.5"));
    EXPECT_TRUE(has(netlist, "M"));  // the models, carried in
    EXPECT_TRUE(netlist.ends_with(".end\n"));
}

TEST(Netlist, NoCircuitWithoutAPolarity) {
    RegulatorDesign d = computedDesign(false, 12, 2, 5);
    d.backToMenu = "TRUE";
    EXPECT_EQ(spiceNetlist(d, {}), "");
    d.backToMenu.clear();
    d.polarity = "X";
    EXPECT_EQ(spiceNetlist(d, {}), "");
}

// The deck runs its own analyses in place of the netlist's, and its load step is off
// until its transient run switches it on.
TEST(Netlist, SimulationDeckReplacesTheNetlistsAnalysis) {
    const RegulatorDesign d = computedDesign(false, 12, 2, 5);
    const std::string netlist = spiceNetlist(d, {});
    const std::string deck = simulationDeck(netlist, d, 22);
    EXPECT_EQ(deck.find(kNetlistAnalysis), std::string::npos);
    EXPECT_EQ(deck.find(".meas tran out_settled"), std::string::npos);
    EXPECT_TRUE(has(deck, ".param stepload=0"));
    EXPECT_TRUE(has(deck, "alterparam vin=15"));  // the lowest input
    EXPECT_TRUE(deck.ends_with("quit 0\n.endc\n.end\n"));
}

TEST(SpiceValues, ReadsNameEqualsValueLinesOnly) {
    const auto values = spiceValues(
        "Circuit: * title\n"
        "high_full = 1.199987e+01\n"
        "probe_0 = -5.99994e+00\r\n"
        "step_min            =  1.1e+01 at=  5.0e-03\n"
        "v(out) = 3\n"
        "No. of Data Rows : 226\n"
        "bad = 12 volts\n"
        " = 4\n");
    EXPECT_EQ(values.size(), 3u);
    EXPECT_DOUBLE_EQ(values.at("high_full"), 11.99987);
    EXPECT_DOUBLE_EQ(values.at("probe_0"), -5.99994);
    EXPECT_DOUBLE_EQ(values.at("v(out)"), 3);
}

TEST(SimulationReport, NamesTheFirstMissingValueAndTakesTheFartherExcursion) {
    const RegulatorDesign d = computedDesign(true, 12, 2, 5);
    std::map<std::string, double> values = {
        {"low_none", -12},   {"low_full", -11.9}, {"high_none", -12.01}, {"high_full", -12},
        {"trim_r3", -8.5},   {"trim_r2", -18.8},  {"q1_power", 20},      {"step_before", -12},
        {"step_min", -12.3}, {"step_max", -11.6}, {"step_after", -12},
    };
    std::string missing;
    SimulationReport r = simulationReport(values, d, 22, missing);
    EXPECT_EQ(missing, "");
    EXPECT_DOUBLE_EQ(r.setOutput, -12);
    EXPECT_NEAR(r.lineRegulation, -0.1, 1e-12);
    EXPECT_NEAR(r.loadRegulation, 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(r.stepExcursion, -11.6);
    values.erase("trim_r3");
    values.erase("q1_power");
    simulationReport(values, d, 22, missing);
    EXPECT_EQ(missing, "trim_r3");
}

}  // namespace
}  // namespace trevant

#include "review/netlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/drawn_circuit.h"
#include "review/simulation.h"
#include "support/design_fixture.h"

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
          "Q2 in driver_base driver_emitter 2N3904",
          "XIC1 wiper ref 0 ic1_out in NE531 params: ccomp={ccomp} scale={ic1scale}",
          "VLOOP driver_base ic1_out 0", "RC1 c1_esr c1_esl {max(esr,1u)}", "R1 out ref 120",
          "D1 0 ref ZENER", "R2 out r4_top 150000", "R4A r4_top wiper {max(200000*(1-wiper),1m)}",
          "R3 r4_bottom 0 150000", "R5 driver_emitter 0 13000", "RLOAD out 0 {12/max(iload,1n)}"}},
        {true,
         {".param vin=-22 wiper=0.5 iload=2", "Q1 in driver_emitter out 2N3791",
          "Q2 in driver_base driver_emitter 2N3906",
          "XIC1 ref wiper in ic1_out 0 NE531 params: ccomp={ccomp} scale={ic1scale}",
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

// The netlist read back: each part of the drawn circuit on the nets its pins name, in the
// order SPICE takes them, R4 as two resistors split at its wiper, the input source and the
// load at the terminals.
TEST(Netlist, ReadsBackAsTheCircuitsPartsOnTheirNets) {
    for (bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative" : "positive");
        const RegulatorDesign d = computedDesign(negative, 12, 2, 5);
        const Circuit circuit = *drawnCircuit(d);
        auto nodes = elementNodes(spiceNetlist(d, {}));
        auto net = [&](const Part& part, const char* number) { return *pinNet(part, number); };
        for (const Part& part : circuit.parts) {
            SCOPED_TRACE(part.reference);
            if (part.kind == PartKind::Potentiometer) {
                EXPECT_EQ(nodes[part.reference + "A"],
                          (std::vector<std::string>{net(part, "1"), net(part, "2")}));
                EXPECT_EQ(nodes[part.reference + "B"],
                          (std::vector<std::string>{net(part, "2"), net(part, "3")}));
                continue;
            }
            std::set<std::string> described, written;
            for (const PartPin& pin : part.pins) described.insert(pin.net);
            std::vector<std::string> line =
                nodes[(part.kind == PartKind::OpAmp ? "X" : "") + part.reference];
            // IC1's output on a node of its own, joined through VLOOP to what it drives;
            // C1's series resistance and inductance between its two ends.
            if (part.kind == PartKind::OpAmp) {
                EXPECT_EQ(nodes["VLOOP"], (std::vector<std::string>{net(part, "6"), "ic1_out"}));
                std::replace(line.begin(), line.end(), std::string("ic1_out"), net(part, "6"));
            }
            if (part.kind == PartKind::PolarisedCapacitor) {
                EXPECT_EQ(nodes["RC1"], (std::vector<std::string>{"c1_esr", "c1_esl"}));
                line = {line.at(0), nodes["LC1"].at(1)};
            }
            written.insert(line.begin(), line.end());
            EXPECT_EQ(written, described);
            EXPECT_EQ(line.size(), part.pins.size());
        }
        EXPECT_EQ(nodes["VIN"], (std::vector<std::string>{"in", "0"}));
        EXPECT_EQ(nodes["RLOAD"], (std::vector<std::string>{"out", "0"}));
        // R4 twice, VIN, RLOAD, VLOOP, RC1, LC1.
        EXPECT_EQ(nodes.size(), circuit.parts.size() + 6);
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
    d.backToMenu = true;
    EXPECT_EQ(spiceNetlist(d, {}), "");
    d.backToMenu = false;
    d.polarity = Polarity::None;
    EXPECT_EQ(spiceNetlist(d, {}), "");
}

// The deck runs its own analyses in place of the netlist's, and its load step is off
// until its transient run switches it on.
TEST(Netlist, SimulationDeckReplacesTheNetlistsAnalysis) {
    const RegulatorDesign d = computedDesign(false, 12, 2, 5);
    const std::string netlist = spiceNetlist(d, {});
    const std::string deck = simulationDeck(netlist, d, 15, 22);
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
    SimulationReport r = simulationReport(values, d, 15, 22, missing);
    EXPECT_EQ(missing, "");
    EXPECT_DOUBLE_EQ(r.setOutput, -12);
    EXPECT_NEAR(r.lineRegulation, -0.1, 1e-12);
    EXPECT_NEAR(r.loadRegulation, 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(r.stepExcursion, -11.6);
    values.erase("trim_r3");
    values.erase("q1_power");
    simulationReport(values, d, 15, 22, missing);
    EXPECT_EQ(missing, "trim_r3");
}

}  // namespace
}  // namespace trevant

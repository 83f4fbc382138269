// The complete design as a circuit description: its placement makes the nets its pins
// name, and those are the parts and nets the complete netlist is written from.
#include "complete/complete_description.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "circuit/symbols.h"
#include "complete/complete_fixture.h"
#include "support/circuit_nets.h"

namespace trevant::testing {
namespace {

using CompleteDescription = CompleteFixture;

// Each net as the set of "reference.pin" on it, the pins named as the netlist's elements
// order them (a transistor C, B, E; a diode A, K; the rest by position).
std::set<std::set<std::string>> elementNets(const std::vector<CircuitElement>& elements) {
    std::map<std::string, std::set<std::string>> nets;
    for (const CircuitElement& e : elements) {
        for (std::size_t i = 0; i < e.nets.size(); ++i) {
            // IC1's output and what it drives are one node but for the loop's test source.
            const std::string net = e.nets[i] == "ic1_out" ? "driver_base" : e.nets[i];
            nets[net].insert(e.reference + "#" + std::to_string(i));
        }
    }
    std::set<std::set<std::string>> out;
    for (auto& [net, pins] : nets) out.insert(pins);
    return out;
}

std::string positionOf(const Part& part, const std::string& number) {
    const std::string name(symbolPinNamed(part.symbol, "B") ? [&] {
        for (const SymbolPin& pin : symbolPins(part.symbol))
            if (pin.number == number) return pin.name;
        return std::string_view();
    }()
                                                            : std::string_view());
    if (!name.empty()) return name == "C" ? "0" : name == "B" ? "1" : "2";
    if (part.kind == PartKind::Diode || part.kind == PartKind::Zener)
        return number == "2" ? "0" : "1";
    if (part.kind == PartKind::OpAmp) {
        const char* order[] = {"2", "3", "4", "6", "7"};
        for (int i = 0; i < 5; ++i)
            if (number == order[i]) return std::to_string(i);
        return "";  // the compensation pins: C4 is on them
    }
    return std::to_string(std::stoi(number) - 1);
}

std::set<std::set<std::string>> describedElementNets(const Circuit& c) {
    std::map<std::string, std::set<std::string>> nets;
    for (const Part& part : c.parts) {
        for (const PartPin& pin : part.pins) {
            const std::string at = positionOf(part, pin.number);
            if (!at.empty()) nets[pin.net].insert(part.reference + "#" + at);
        }
    }
    std::set<std::set<std::string>> out;
    for (auto& [net, pins] : nets) out.insert(pins);
    return out;
}

TEST_F(CompleteDescription, PlacementMakesTheNetsItsPinsName) {
    for (const auto& [volts, amps] : kCases) {
        SCOPED_TRACE(std::to_string(volts) + " V " + std::to_string(amps) + " A");
        const Built b = completeFor(volts, amps);
        for (const Part& part : b.circuit.parts) {
            ASSERT_FALSE(symbolPins(part.symbol).empty()) << part.reference << " " << part.symbol;
            for (const PartPin& pin : part.pins)
                EXPECT_TRUE(pinPoint(part, pin.number)) << part.reference << "." << pin.number;
            EXPECT_NE(part.value, "") << part.reference;
        }
        std::vector<std::string> faults;
        EXPECT_EQ(readNets(placedSchematic(b.circuit), faults), describedNets(b.circuit));
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
}

// The same parts as the complete netlist, each pin on the same net; IC1's compensation
// pins, which the netlist's model takes as a parameter, carry C4.
TEST_F(CompleteDescription, HasTheNetlistsPartsOnTheirNets) {
    for (const auto& [volts, amps] : kCases) {
        SCOPED_TRACE(std::to_string(volts) + " V " + std::to_string(amps) + " A");
        const Built b = completeFor(volts, amps);
        const std::vector<CircuitElement> elements = completeCircuit(b.design, b.complete);
        ASSERT_EQ(b.circuit.parts.size(), elements.size());
        EXPECT_EQ(describedElementNets(b.circuit), elementNets(elements));
        const Part& ic1 = *findPart(b.circuit, "IC1");
        const Part& c4 = *findPart(b.circuit, "C4");
        EXPECT_EQ(pinNet(ic1, "1"), pinNet(c4, "1"));
        EXPECT_EQ(pinNet(ic1, "8"), pinNet(c4, "2"));
    }
}

// The references a parts list's row names: its one, or each of a range, "Q101-Q105".
std::vector<std::string> rowReferences(const std::string& references) {
    const auto dash = references.find('-');
    if (dash == std::string::npos) return {references};
    const std::string first = references.substr(0, dash), last = references.substr(dash + 1);
    const auto digit = first.find_first_of("0123456789");
    std::vector<std::string> out;
    for (int n = std::stoi(first.substr(digit)); n <= std::stoi(last.substr(digit)); ++n)
        out.push_back(first.substr(0, digit) + std::to_string(n));
    return out;
}

// The parts list names the parts the description has (and so the netlist, the schematics
// and the bill of materials written from them), a range of parallel parts one by one, and
// every reference ends in its number, as a schematic editor's annotation has it.
TEST_F(CompleteDescription, PartsListNamesItsPartsEachEndingInItsNumber) {
    for (const auto& [volts, amps] : kCases) {
        SCOPED_TRACE(std::to_string(volts) + " V " + std::to_string(amps) + " A");
        const Built b = completeFor(volts, amps);
        std::multiset<std::string> listed, described;
        for (const CompleteRow& row : b.rows) {
            const std::vector<std::string> references = rowReferences(row.references);
            EXPECT_EQ(int(references.size()), row.quantity) << row.references;
            listed.insert(references.begin(), references.end());
        }
        for (const Part& part : b.circuit.parts) {
            described.insert(part.reference);
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(part.reference.back())))
                << part.reference;
        }
        EXPECT_EQ(listed, described);
    }
}

}  // namespace
}  // namespace trevant::testing

#include "complete/complete_circuit.h"

#include <cstdio>

#include "complete/small_signal.h"

namespace trevant {

namespace {

using Elements = std::vector<CircuitElement>;

void add(Elements& out, std::string reference, char kind, std::vector<std::string> nets,
         double value, std::string model = {}) {
    out.push_back({std::move(reference), kind, std::move(nets), value, std::move(model)});
}

// Anode and cathode of a diode that conducts from `high` to `low` in the positive circuit;
// the negative circuit turns it round.
std::vector<std::string> diode(bool negative, const std::string& high, const std::string& low) {
    return negative ? std::vector<std::string>{low, high} : std::vector<std::string>{high, low};
}

// The drawn parts, as the netlist of the drawn circuit wires them, with R4 whole and IC1's
// inputs through R11 and R12.
void drawnParts(const RegulatorDesign& d, const CompleteDesign& c, Elements& out) {
    const bool n = c.negative;
    add(out, "R1", 'R',
        n ? std::vector<std::string>{"ref", "0"} : std::vector<std::string>{"out", "ref"},
        d.r1Value);
    add(out, "R2", 'R', {"out", "r4_top"}, d.r2Value);
    add(out, "R3", 'R', {"r4_bottom", "0"}, d.r3Value);
    add(out, "R4", 'R', {"r4_top", "wiper", "r4_bottom"}, d.r4Value);
    add(out, "R5", 'R', {"q1_base", "0"}, d.r5Value);
    add(out, "C1", 'C',
        n ? std::vector<std::string>{"0", "out"} : std::vector<std::string>{"out", "0"},
        smallsignal::kC1);
    add(out, "Q2", 'Q', {"in", c.preDriver.part.empty() ? "driver_base" : "q2_base", "q1_base"}, 0,
        c.driver.part);
    add(out, "D1", 'D',
        n ? std::vector<std::string>{"out", "ref"} : std::vector<std::string>{"0", "ref"}, 0,
        "ZENER");
    const std::vector<std::string> pins =
        n ? std::vector<std::string>{"inv", "noninv", "in", "ic1_out", "0"}
          : std::vector<std::string>{"inv", "noninv", "0", "ic1_out", "in"};
    add(out, "IC1", 'X', pins, 0, "NE531");
}

void passParts(const CompleteDesign& c, const std::string& pass, Elements& out) {
    for (int i = 0; i < c.pass.count; ++i) {
        const std::string emitter = c.pass.count == 1 ? "sense" : "e_" + passNumber(i);
        add(out, passReference(c, i), 'Q', {"in", "q1_base", emitter}, 0, pass);
        if (c.pass.count > 1) {
            add(out, "R6" + passNumber(i), 'R', {emitter, "sense"}, c.pass.emitterOhms);
        }
    }
}

void limitParts(const CompleteDesign& c, const std::string& small, Elements& out) {
    add(out, "R7", 'R', {"sense", "out"}, c.limit.senseOhms);
    add(out, "Q3", 'Q', {"driver_base", "limit_base", "out"}, 0, small);
    add(out, "R8", 'R', {"sense", "limit_base"}, c.limit.upperOhms);
    if (c.limit.foldback) add(out, "R9", 'R', {"limit_base", "0"}, c.limit.lowerOhms);
}

void addedParts(const RegulatorDesign& d, const CompleteDesign& c, Elements& out) {
    const bool n = c.negative;
    const std::string small = n ? "2N3906" : "2N3904";
    passParts(c, d.q1PartNumber, out);
    limitParts(c, small, out);
    add(out, "R10", 'R', {"in", "driver_base"}, c.startOhms);
    add(out, "R11", 'R', {n ? "ref" : "wiper", "inv"}, completeassumption::kInputOhms);
    add(out, "R12", 'R', {n ? "wiper" : "ref", "noninv"}, completeassumption::kInputOhms);
    add(out, "C2", 'C', {"ic1_out", "inv"}, c.compensation.farads);
    add(out, "C4", 'K', {"ic1_comp_a", "ic1_comp_b"}, smallsignal::kPinCompensation);
    if (c.compensation.wiperFarads > 0) {
        add(out, "C3", 'C', {"wiper", "0"}, c.compensation.wiperFarads);
    }
    add(out, "D2", 'D', diode(n, "out", "in"), 0, "1N4001");
    add(out, "D3", 'D', diode(n, "out", "driver_base"), 0, "1N4001");
    if (!c.preDriver.part.empty()) {
        add(out, "Q4", 'Q', {"in", "driver_base", "q2_base"}, 0, c.preDriver.part);
        add(out, "R13", 'R', {"q2_base", "q1_base"}, c.preDriverLoadOhms);
    }
}

}  // namespace

static_assert(completeassumption::kMostPass <= 99, "two digits tell the pass transistors apart");

std::string passNumber(int index) {
    char text[12];
    std::snprintf(text, sizeof text, "%02d", index + 1);
    return text;
}

std::string passReference(const CompleteDesign& c, int index) {
    return c.pass.count == 1 ? "Q1" : "Q1" + passNumber(index);
}

std::vector<CircuitElement> completeCircuit(const RegulatorDesign& d, const CompleteDesign& c) {
    Elements out;
    drawnParts(d, c, out);
    addedParts(d, c, out);
    return out;
}

}  // namespace trevant

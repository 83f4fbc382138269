#pragma once

#include <string>
#include <vector>

#include "complete/complete_design.h"
#include "design/regulator_design.h"

namespace trevant {

// One component of the complete circuit with its pins on named nets, in SPICE's pin order
// (a transistor's collector, base, emitter; a diode's anode, cathode; a capacitor's +
// then -; IC1's pins 2, 3, 4, 6, 7). Nets: in, out, ref, wiper, r4_top, r4_bottom, 0, and
// the complete design's own (amp_out, driver_base, q1_base, sense, limit_base, inv, noninv,
// and each parallel pass transistor's emitter e_a, e_b, ...).
struct CircuitElement {
    std::string reference;  // "Q1A"
    char kind = 'R';        // R, C, Q, D or X (IC1)
    std::vector<std::string> nets;
    double value = 0;   // ohms or farads; 0 for the semiconductors
    std::string model;  // the part: "2N3055", "1N4001", "NE531"
};

// Every component of a design's complete circuit, the drawn design's first.
std::vector<CircuitElement> completeCircuit(const RegulatorDesign& design,
                                            const CompleteDesign& complete);

// The pass transistors' references: Q1 alone, or Q1A, Q1B, ... in parallel.
std::string passReference(const CompleteDesign& complete, int index);

}  // namespace trevant

#pragma once

#include <string>
#include <vector>

#include "complete/complete_design.h"
#include "design/regulator_design.h"

namespace trevant {

// One component of the complete circuit with its pins on named nets, in SPICE's pin order
// (a transistor's collector, base, emitter; a diode's anode, cathode; a capacitor's +
// then -; IC1's pins 2, 3, 4, 6, 7). Nets: in, out, ref, wiper, r4_top, r4_bottom, 0, and
// the complete design's own: ic1_out (IC1's output, C2's end), driver_base (what IC1
// drives: the driver chain's input, R10, Q3's collector, D3), q2_base (behind a
// pre-driver), q1_base, sense (R7's far end), limit_base, inv and noninv (IC1's inputs
// behind R11 and R12), e_01, e_02, ... (each parallel pass transistor's emitter), and C4's
// two compensation pins. Kind K is C4, the capacitor at IC1's compensation pins, which
// the model takes as its `ccomp`.
struct CircuitElement {
    std::string reference;  // "Q101"
    char kind = 'R';        // R, C, Q, D, X (IC1) or K (C4)
    std::vector<std::string> nets;
    double value = 0;   // ohms or farads; 0 for the semiconductors
    std::string model;  // the part: "2N3055", "1N4001", "NE531"
};

// Every component of a design's complete circuit, the drawn design's first.
std::vector<CircuitElement> completeCircuit(const RegulatorDesign& design,
                                            const CompleteDesign& complete);

// The number that tells the parallel pass transistors (and their emitter resistors and
// emitter nets) apart, two digits from 01: Q101 is the first pass transistor, R601 its
// emitter resistor, e_01 its emitter. A reference ends in a number, as a schematic
// editor's annotation has it (one ending in a letter would be a unit of a many-part one).
std::string passNumber(int index);

// The pass transistors' references: Q1 alone, or Q101, Q102, ... in parallel.
std::string passReference(const CompleteDesign& complete, int index);

}  // namespace trevant

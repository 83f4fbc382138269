#pragma once

#include <optional>
#include <string>
#include <vector>

#include "complete/complete_design.h"
#include "design/regulator_design.h"

namespace trevant {

// One line of the complete design's parts list: one part, or parts alike in value and
// place (the parallel pass transistors and their emitter resistors).
struct CompleteRow {
    std::string references;  // "R7", "Q101-Q104"
    int quantity = 1;
    std::string value;   // "0.33 Ω", "2N3055", "100 µF"
    std::string rating;  // what to buy it as: "3 W", "35 V"; empty where the part says all
    std::string part;    // "resistor 1 %", "power transistor"
    std::string description;
};

std::vector<CompleteRow> completeRows(const RegulatorDesign& design, const CompleteDesign& complete,
                                      const PartClasses& classes);

// A resistance and a capacitance as the rows write them: "0.33 Ω", "4.7 kΩ", "22 nF".
std::string ohmsText(double ohms);
std::string faradsText(double farads);

// The smallest class, plain resistors first, then housed power resistors, that carries
// `watts` at the classes' share of its rating; nothing where none does.
std::optional<double> resistorClass(const PartClasses& classes, double watts);

// The power each resistor of the complete design dissipates at worst, by reference (R1 to
// R13; R6 for each of the emitter resistors).
double resistorPower(const RegulatorDesign& design, const CompleteDesign& complete,
                     const std::string& reference);

}  // namespace trevant

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/regulator_design.h"

namespace trevant {

// One component of a computed design, as the exports list it.
struct DesignPart {
    std::string reference;        // "R1"
    std::string part;             // what to buy: "resistor 5 %", "2N3055"
    std::string description;      // its place in the circuit
    std::string text;             // the value as the parts list shows it, UTF-8: "120 Ω"
    std::optional<float> ohms;    // R1 to R5: the chosen value
    std::optional<float> target;  // R1 to R5: the computed resistance it stands for
    std::string_view series;      // R1 to R5: the series file it was chosen from
};

// R1 to R5, C1, Q1, Q2, D1 and IC1 of a design computed for its record's polarity and
// tolerance, in the parts list's order, as the drawn circuit describes them.
std::vector<DesignPart> designParts(const RegulatorDesign& design);

}  // namespace trevant

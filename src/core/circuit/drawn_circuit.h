#pragma once

#include <optional>
#include <string>

#include "circuit/circuit.h"
#include "design/regulator_design.h"

namespace trevant {

// The regulator as the results screen draws it for the design's polarity, with the
// design's chosen values, laid out as the screen lays it out: the input and output along
// the top, Q1 and Q2 at the left, IC1 facing left in the middle, the R1-D1 column, the
// divider R2-R4-R3 and C1 to the right. Nets: in, out, ref, wiper, driver_base,
// driver_emitter, r4_top, r4_bottom and 0 (common). Nothing for a design with no
// circuit (no polarity, or the user went back to the menu).
std::optional<Circuit> drawnCircuit(const RegulatorDesign& design);

// A parts-list value without its blank sign position, its trailing blank, and in UTF-8:
// " 150 K" + Ω becomes "150 KΩ".
std::string shownText(const std::string& cp437);

}  // namespace trevant

#pragma once

#include <string>

#include "design/regulator_design.h"

namespace trevant {

// The parts list as the results screen shows it, from its label column on: one line a
// part, then the input voltage range, output, current, zener and op-amp lines, the same
// number texts, in UTF-8 (the ohm sign as Ω), trailing blanks dropped.
std::string partsListText(const RegulatorDesign& design);

}  // namespace trevant

#pragma once

#include <string>

#include "design/regulator_design.h"
#include "review/review_assumptions.h"

namespace trevant {

// A short name for a design and what its review assumed, the same on every run for the
// same inputs and different for any change of them: "TRV-1A2B-3C4D", from a 32-bit FNV-1a
// hash of the inputs written out in full.
std::string designIdentifier(const RegulatorDesign& design, const ReviewAssumptions& assumptions);

}  // namespace trevant

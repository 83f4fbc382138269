#pragma once

#include <vector>

#include "complete/complete_design.h"
#include "complete/small_signal.h"

namespace trevant {

// The corners the small-signal check runs over for a complete design with C2 and C3 as
// given: the wiper at both ends, no load and full load, IC1's bandwidth and C1's value and
// series resistance at both ends of their ranges.
std::vector<SmallSignalCorner> smallSignalCorners(const RegulatorDesign& design,
                                                  const CompleteDesign& complete,
                                                  const CompleteParts& parts, double c2, double c3);

// The worst corner's margin for those values.
Compensation compensationWith(const RegulatorDesign& design, const CompleteDesign& complete,
                              const CompleteParts& parts, double c2);

// The smallest C2 of the E6 series (and the C3 it asks for in the negative circuit) that
// gives the target phase margin at every corner; the largest tried where none does.
Compensation sizeCompensation(const RegulatorDesign& design, const CompleteDesign& complete,
                              const CompleteParts& parts);

}  // namespace trevant

#pragma once

#include "complete/complete_design.h"

namespace trevant {

// The smallest standard electrolytic rating that holds the output, and `input` should a
// pass transistor fail short, at the share of its rating the classes allow; 0 for none.
double capacitorClass(const CompleteDesign& complete, const PartClasses& classes, double input);

// Whether every part survives an input of `volts`, given heatsinks large enough: the
// transistors' and IC1's voltage ratings, the diodes', C1's, and the pass stage's current
// and safe operating area along the whole limit line.
bool survivesInput(const RegulatorDesign& design, const CompleteDesign& complete,
                   const CompleteParts& parts, const ReviewAssumptions& assumptions, double volts);

// The highest input that holds, from the highest judged up to 100 V.
double survivableInput(const RegulatorDesign& design, const CompleteDesign& complete,
                       const CompleteParts& parts, const ReviewAssumptions& assumptions);

}  // namespace trevant

#pragma once

#include "complete/complete_design.h"

namespace trevant {

// The figures of a current limit of these values over the tolerance corners: the sense
// resistor and the foldback divider off by `tolerance`, the limiter's turn-on over its range.
CurrentLimit limitFigures(double senseOhms, double upperOhms, double lowerOhms, double vOut,
                          double tolerance);

// The current the limit allows with the output at `v`, at the corner that allows most.
double limitAt(const CurrentLimit& limit, double v, double tolerance);

// Whether the pass stage survives every point of the limit's line, from the design voltage
// down to a short, at the highest input; and the heatsink the worst point needs.
bool lineFits(const CurrentLimit& limit, const PassStage& stage, double vOut, double vinHigh,
              double tolerance, const CompleteParts& parts, const ReviewAssumptions& a,
              double& sink, double share = completeassumption::kConductionShare);

// The limit for a pass stage: plain where its short stays within the stage's ratings,
// else the gentlest foldback that does; `survives` false where none does.
CurrentLimit sizeLimit(const PassStage& stage, double iTotal, double vOut, double vinHigh,
                       double tolerance, const CompleteParts& parts, const ReviewAssumptions& a,
                       double& sink);

}  // namespace trevant

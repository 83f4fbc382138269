#pragma once

#include "complete/complete_design.h"
#include "review/design_review.h"

namespace trevant {

// The review of a complete design: each part against its ratings at the highest input
// judged and full load, and along the current limit's line into a short; the loop's margin
// by the small-signal model; what the builder must provide (the heatsinks, the lowest
// input) as warnings that say so.
DesignReview reviewComplete(const RegulatorDesign& design, const CompleteDesign& complete,
                            const CompleteParts& parts, const ReviewAssumptions& assumptions);

}  // namespace trevant

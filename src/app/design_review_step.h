#pragma once

#include "app/command_result.h"
#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

// The ratings installed beside the program; a missing or bad ratings file is the failure
// that names it.
Result<PartRatings> installedRatings(const char* argv0);

// The review of a computed design against those ratings; a part they lack is the failure
// that names it.
Result<DesignReview> reviewComputedDesign(const RegulatorDesign& design,
                                          const ReviewAssumptions& assumptions,
                                          const PartRatings& ratings);

}  // namespace trevant

#pragma once

#include <string>
#include <variant>

#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

// The ratings installed beside the program; a missing or bad ratings file is the message
// that names it.
std::variant<PartRatings, std::string> installedRatings(const char* argv0);

// The review of a computed design against those ratings; a part they lack is the message
// that names it.
std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const PartRatings& ratings);

// The same with the installed ratings, read for this one design.
std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const char* argv0);

}  // namespace trevant

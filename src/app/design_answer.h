#pragma once

#include <string>

#include "app/design_request.h"
#include "design/regulator_design.h"
#include "review/design_review.h"
#include "review/monte_carlo.h"

namespace trevant {

// What `trevant design` prints for a reviewed design in the text, JSON, CSV or BOM format,
// with a Monte Carlo run after the review (text) or as a member (JSON) where there is one.
std::string designAnswer(const RegulatorDesign& design, const DesignReview& review,
                         DesignFormat format, const MonteCarloResult* monteCarlo = nullptr);

// The JSON form alone: the design, its review and the Monte Carlo run where there is one.
std::string designJson(const RegulatorDesign& design, const DesignReview& review,
                       const MonteCarloResult* monteCarlo = nullptr);

}  // namespace trevant

#pragma once

#include <string>

#include "app/design_request.h"
#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

// What `trevant design` prints for a reviewed design in the text, JSON, CSV or BOM format.
std::string designAnswer(const RegulatorDesign& design, const DesignReview& review,
                         DesignFormat format);

}  // namespace trevant

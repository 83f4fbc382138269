#pragma once

#include <string>
#include <string_view>

#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

// A design's bill of materials as CSV: a header row "reference,value,part,description,
// quantity,class", then one row a part (R1 to R5, C1, Q1, Q2, D1, IC1), the value as the
// parts list shows it, and the class the review says to buy it as (the power class of R1
// to R5 and D1, C1's voltage rating; empty for the rest). Fields are quoted where they
// must be (RFC 4180); rows end in a line feed.
std::string billOfMaterials(const RegulatorDesign& design, const DesignReview& review);

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text);

}  // namespace trevant

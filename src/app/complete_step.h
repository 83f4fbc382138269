#pragma once

#include <string>
#include <vector>

#include "app/command_result.h"
#include "app/design_request.h"
#include "complete/complete_design.h"
#include "complete/complete_parts.h"
#include "review/design_review.h"

namespace trevant {

// A computed design's complete circuit: its sizing, its parts list and its review.
struct CompleteAnswer {
    CompleteDesign complete;
    std::vector<CompleteRow> rows;
    DesignReview review;
};

// Sized and reviewed against the ratings; a part they lack is the message that names it.
Result<CompleteAnswer> completeAnswer(const RegulatorDesign& design,
                                      const ReviewAssumptions& assumptions,
                                      const PartRatings& ratings);

// The answer as `trevant design --circuit complete` prints it in text, JSON or CSV.
std::string completeFormatted(const RegulatorDesign& design, const CompleteAnswer& answer,
                              DesignFormat format);

}  // namespace trevant

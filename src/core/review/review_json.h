#pragma once

#include "review/design_review.h"
#include "review/json_writer.h"

namespace trevant {

// The review as the "review" member of a design's JSON object: "assumptions" (vinMax,
// ambient, tjMax, caseToSink), "verdict" ("ok", "warning", "unsafe"), "worst" (the key of
// the first finding of that verdict) and "findings", one object each with "key",
// "subject", "status", "figure" and "limit" ({"value", "unit"}, the limit null where there
// is none), "fix" ({"what", "value", "unit"} or null) and "text".
void writeReviewMember(JsonWriter& json, const DesignReview& review);

}  // namespace trevant

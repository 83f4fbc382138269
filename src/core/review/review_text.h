#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "review/design_review.h"

namespace trevant {

// The review as `trevant design` prints it after the parts list: the assumptions, one
// finding a line with its verdict word, then the design's verdict.
std::string reviewText(const DesignReview& review);

// "OK", "WARNING", "UNSAFE".
std::string verdictWord(Severity severity);

// The class to buy a part in (R1..R5 and D1 in watts, C1 in volts), where the review set one.
std::optional<Quantity> partClass(const DesignReview& review, std::string_view part);

// A class as a parts list writes it: "1/4 W", "1 W", "25 V".
std::string classText(const Quantity& rating);

// The assumptions in a phrase: "highest input 22 V, ambient 40 °C, ...".
std::string assumptionsText(const ReviewAssumptions& assumptions);

}  // namespace trevant

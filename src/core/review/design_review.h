#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/regulator_design.h"
#include "review/part_ratings.h"
#include "review/review_assumptions.h"

namespace trevant {

enum class Severity { Ok, Warning, Unsafe };

std::string_view severityName(Severity severity);  // "ok", "warning", "unsafe"

// A number with its unit, as a finding states it.
struct Quantity {
    double value = 0;
    std::string unit;
};

// One thing the review checked: what it found, against what, and the one number that would
// put it right where there is one.
struct Finding {
    std::string key;      // stable name: "q1-dissipation"
    std::string subject;  // "Q1 dissipation"
    Severity severity = Severity::Ok;
    Quantity figure;
    std::optional<Quantity> limit;
    std::string fixWhat;  // "highest input", "heatsink at most", "buy"; empty when none
    std::optional<Quantity> fix;
    std::string text;  // the finding in a sentence
};

struct DesignReview {
    ReviewAssumptions assumptions;
    std::vector<Finding> findings;
    Severity verdict = Severity::Ok;  // the worst finding
    const Finding* worst() const;     // the first of the worst findings
};

// The ratings of Q1, Q2 and IC1 for a design, found by part number.
struct ReviewedParts {
    const TransistorRatings& q1;
    const TransistorRatings& q2;
    const OpAmpRatings& ic1;
    const PartClasses& classes;
};

// The parts of a computed design, or the part number the ratings lack.
std::variant<ReviewedParts, std::string> reviewedParts(const RegulatorDesign& design,
                                                       const PartRatings& ratings);

// The op-amp every design uses, as its parts list names it.
inline constexpr std::string_view kOpAmpPartNumber = "NE531N";

DesignReview reviewDesign(const RegulatorDesign& design, const ReviewedParts& parts,
                          const ReviewAssumptions& assumptions);

}  // namespace trevant

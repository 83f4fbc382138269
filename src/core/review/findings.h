#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "review/circuit_figures.h"
#include "review/design_review.h"

namespace trevant {

inline Finding makeFinding(std::string key, std::string subject, Severity severity, Quantity figure,
                           std::optional<Quantity> limit = std::nullopt) {
    Finding f;
    f.key = std::move(key);
    f.subject = std::move(subject);
    f.severity = severity;
    f.figure = std::move(figure);
    f.limit = std::move(limit);
    return f;
}

// The review's findings by the parts they concern; each appends to `out`.
void addTransistorFindings(const CircuitFigures& figures, const ReviewedParts& parts,
                           const ReviewAssumptions& assumptions, std::vector<Finding>& out);
void addPassiveFindings(const RegulatorDesign& design, const CircuitFigures& figures,
                        const PartClasses& classes, const ReviewAssumptions& assumptions,
                        std::vector<Finding>& out);
void addOperatingFindings(const RegulatorDesign& design, const CircuitFigures& figures,
                          const ReviewedParts& parts, const ReviewAssumptions& assumptions,
                          std::vector<Finding>& out);

// The output's spread over the tolerance corners and R4's reach to trim it, the air at most
// at `ambient`: "spread", "trim-reach".
void addOutputFindings(const RegulatorDesign& design, const CircuitFigures& figures,
                       const PartClasses& classes, double ambient, std::vector<Finding>& out);

// The largest x in [low, high] for which `holds(x)` is true, where it holds below some
// point and not above; `low` when it never holds.
template <typename Predicate>
double largestHolding(double low, double high, Predicate holds) {
    if (!holds(low)) return low;
    if (holds(high)) return high;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (holds(mid) ? low : high) = mid;
    }
    return low;
}

}  // namespace trevant

#include "review/design_review.h"

#include "review/findings.h"

namespace trevant {

std::string_view severityName(Severity severity) {
    switch (severity) {
        case Severity::Ok:
            return "ok";
        case Severity::Warning:
            return "warning";
        case Severity::Unsafe:
            return "unsafe";
    }
    return "ok";
}

const Finding* DesignReview::worst() const {
    for (const Finding& finding : findings) {
        if (finding.severity == verdict) return &finding;
    }
    return nullptr;
}

std::variant<ReviewedParts, std::string> reviewedParts(const RegulatorDesign& design,
                                                       const PartRatings& ratings) {
    const auto q1 = ratings.transistors.find(design.q1PartNumber);
    if (q1 == ratings.transistors.end()) return design.q1PartNumber;
    const auto q2 = ratings.transistors.find(design.q2PartNumber);
    if (q2 == ratings.transistors.end()) return design.q2PartNumber;
    const auto ic1 = ratings.opAmps.find(kOpAmpPartNumber);
    if (ic1 == ratings.opAmps.end()) return std::string(kOpAmpPartNumber);
    return ReviewedParts{q1->second, q2->second, ic1->second, ratings.classes};
}

DesignReview reviewDesign(const RegulatorDesign& design, const ReviewedParts& parts,
                          const ReviewAssumptions& assumptions) {
    DesignReview review;
    review.assumptions = assumptions;
    const CircuitFigures figures = circuitFigures(design, parts.q1, assumptions);
    addTransistorFindings(figures, parts, assumptions, review.findings);
    addPassiveFindings(design, figures, parts.classes, assumptions, review.findings);
    addOperatingFindings(design, figures, parts, assumptions, review.findings);
    for (const Finding& finding : review.findings) {
        if (finding.severity > review.verdict) review.verdict = finding.severity;
    }
    return review;
}

}  // namespace trevant

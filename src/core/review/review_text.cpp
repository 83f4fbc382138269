#include "review/review_text.h"

#include <array>
#include <utility>

#include "review/quantity_text.h"

namespace trevant {

std::string verdictWord(Severity severity) {
    switch (severity) {
        case Severity::Ok:
            return "OK";
        case Severity::Warning:
            return "WARNING";
        case Severity::Unsafe:
            return "UNSAFE";
    }
    return "OK";
}

std::string classText(const Quantity& rating) {
    if (rating.unit == "W") {
        if (rating.value == 0.125) return "1/8 W";
        if (rating.value == 0.25) return "1/4 W";
        if (rating.value == 0.5) return "1/2 W";
    }
    return quantityText(rating);
}

std::string assumptionsText(const ReviewAssumptions& a) {
    return "highest input " + quantityText({a.vinMax, "V"}) + ", ambient " +
           quantityText({a.ambient, "°C"}) + ", junctions at most " +
           quantityText({a.tjMax, "°C"}) + ", case to heatsink " +
           quantityText({a.caseToSink, "°C/W"});
}

std::string reviewText(const DesignReview& review) {
    std::string out = "Review (" + assumptionsText(review.assumptions) + ")\n";
    for (const Finding& finding : review.findings) {
        std::string word = verdictWord(finding.severity);
        word.resize(8, ' ');
        out += word + finding.subject + ": " + finding.text + "\n";
    }
    out += "Verdict: " + verdictWord(review.verdict);
    if (const Finding* worst = review.worst(); worst && review.verdict != Severity::Ok) {
        out += " (" + worst->subject + ")";
    }
    return out + "\n";
}

std::optional<Quantity> partClass(const DesignReview& review, std::string_view part) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFindingOf{{
        {"R1", "r1-power"},
        {"R2", "divider-power"},
        {"R3", "divider-power"},
        {"R4", "divider-power"},
        {"R5", "r5-power"},
        {"D1", "d1-power"},
        {"C1", "c1-voltage"},
    }};
    for (const auto& [name, key] : kFindingOf) {
        if (name != part) continue;
        for (const Finding& finding : review.findings) {
            if (finding.key == key && finding.fixWhat == "buy") return finding.fix;
        }
    }
    return std::nullopt;
}

}  // namespace trevant

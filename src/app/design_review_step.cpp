#include "app/design_review_step.h"

#include <utility>

#include "app/command_io.h"
#include "platform/part_ratings_files.h"

namespace trevant {

std::variant<PartRatings, std::string> installedRatings(const char* argv0) {
    auto loaded = loadPartRatings(defaultPartsDir(executablePath(argv0)));
    if (auto* error = std::get_if<std::string>(&loaded)) return "part ratings: " + *error;
    return std::get<PartRatings>(std::move(loaded));
}

std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const PartRatings& ratings) {
    const auto parts = reviewedParts(design, ratings);
    if (auto* missing = std::get_if<std::string>(&parts)) return "no ratings for " + *missing;
    return reviewDesign(design, std::get<ReviewedParts>(parts), assumptions);
}

std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const char* argv0) {
    auto ratings = installedRatings(argv0);
    if (auto* error = std::get_if<std::string>(&ratings)) return *error;
    return reviewComputedDesign(design, assumptions, std::get<PartRatings>(ratings));
}

}  // namespace trevant

#include "app/design_review_step.h"

#include <string>
#include <utility>
#include <variant>

#include "app/command_io.h"
#include "platform/part_ratings_files.h"

namespace trevant {

Result<PartRatings> installedRatings(const char* argv0) {
    auto loaded = loadPartRatings(defaultPartsDir(executablePath(argv0)));
    if (auto* error = std::get_if<std::string>(&loaded)) return failed("part ratings: " + *error);
    return std::get<PartRatings>(std::move(loaded));
}

Result<DesignReview> reviewComputedDesign(const RegulatorDesign& design,
                                          const ReviewAssumptions& assumptions,
                                          const PartRatings& ratings) {
    const auto parts = reviewedParts(design, ratings);
    if (auto* missing = std::get_if<std::string>(&parts)) {
        return failed("no ratings for " + *missing);
    }
    return reviewDesign(design, std::get<ReviewedParts>(parts), assumptions);
}

}  // namespace trevant

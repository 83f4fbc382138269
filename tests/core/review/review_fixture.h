#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <variant>

#include "review/design_review.h"
#include "review/part_ratings_set.h"
#include "support/design_fixture.h"
#include "support/file_bytes.h"

namespace trevant::testing {

// Designs computed from the shipped series and reviewed against the shipped ratings.
class ReviewFixture : public ::testing::Test {
protected:
    static const PartRatings& shippedRatings() {
        static const PartRatings ratings = [] {
            const auto dir = std::filesystem::path(TREVANT_SOURCE_DIR) / "data/parts";
            auto loaded = assemblePartRatings([&](const std::string& name) {
                const auto path = dir / name;
                RatingsFileText text{path.string(), fileBytes(path), {}};
                if (!std::filesystem::is_regular_file(path))
                    text.error = "cannot read " + path.string();
                return text;
            });
            if (auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
            return std::get_if<PartRatings>(&loaded) ? std::get<PartRatings>(loaded)
                                                     : PartRatings{};
        }();
        return ratings;
    }

    // A design as the parameter screen would take it: a negative voltage is a negative design.
    static RegulatorDesign designFor(float volts, float amps, float tolerance) {
        return computedDesign(volts < 0, std::fabs(volts), amps, tolerance);
    }

    DesignReview reviewFor(float volts, float amps, float tolerance,
                           const ReviewAssumptions& assumptions = {}) {
        const RegulatorDesign d = designFor(volts, amps, tolerance);
        const auto parts = reviewedParts(d, shippedRatings());
        EXPECT_TRUE(std::holds_alternative<ReviewedParts>(parts));
        return reviewDesign(d, std::get<ReviewedParts>(parts), assumptions);
    }

    static const Finding& finding(const DesignReview& review, const std::string& key) {
        for (const Finding& f : review.findings) {
            if (f.key == key) return f;
        }
        ADD_FAILURE() << "no finding " << key;
        static const Finding none;
        return none;
    }
};

}  // namespace trevant::testing

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "design/compute_components.h"
#include "platform/part_ratings_files.h"
#include "review/design_review.h"

namespace trevant::testing {

// Designs computed from the shipped series and reviewed against the shipped ratings.
class ReviewFixture : public ::testing::Test {
protected:
    static const PartRatings& shippedRatings() {
        static const PartRatings ratings = [] {
            auto loaded = loadPartRatings(std::filesystem::path(TREVANT_SOURCE_DIR) / "data/parts");
            if (auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
            return std::get_if<PartRatings>(&loaded) ? std::get<PartRatings>(loaded)
                                                     : PartRatings{};
        }();
        return ratings;
    }

    // A design as the parameter screen would take it: a negative voltage is a negative design.
    RegulatorDesign designFor(float volts, float amps, float tolerance) {
        RegulatorDesign d;
        d.menuChoiceValue = volts < 0 ? 2 : 1;
        d.outputVoltage = volts;
        d.maxLoadCurrent = amps;
        d.tolerancePercent = tolerance;
        EXPECT_FALSE(computeComponents(d, shipped));
        return d;
    }

    DesignReview reviewFor(float volts, float amps, float tolerance,
                           const ReviewAssumptions& assumptions = {}) {
        const RegulatorDesign d = designFor(volts, amps, tolerance);
        const auto parts = designParts(d, shippedRatings());
        EXPECT_TRUE(std::holds_alternative<DesignParts>(parts));
        return reviewDesign(d, std::get<DesignParts>(parts), assumptions);
    }

    static const Finding& finding(const DesignReview& review, const std::string& key) {
        for (const Finding& f : review.findings) {
            if (f.key == key) return f;
        }
        ADD_FAILURE() << "no finding " << key;
        static const Finding none;
        return none;
    }

    DriveC shipped{std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c"};
};

}  // namespace trevant::testing

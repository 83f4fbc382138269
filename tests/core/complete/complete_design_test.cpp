// The complete design: over the whole range of the parameter screen no design is unsafe,
// and what a builder is warned of is only what the builder must provide.
#include "complete/complete_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "complete/complete_review.h"
#include "review/review_fixture.h"

namespace trevant::testing {
namespace {

class CompleteDesignTest : public ReviewFixture {
protected:
    struct Complete {
        RegulatorDesign design;
        CompleteDesign complete;
        DesignReview review;
    };

    Complete completeFor(float volts, float amps, float tolerance,
                         const ReviewAssumptions& assumptions = {}) {
        Complete out{designFor(volts, amps, tolerance), {}, {}};
        const auto parts = completeParts(out.design, shippedRatings());
        EXPECT_TRUE(std::holds_alternative<CompleteParts>(parts));
        const CompleteParts& p = std::get<CompleteParts>(parts);
        out.complete = completeDesign(out.design, p, assumptions);
        out.review = reviewComplete(out.design, out.complete, p, assumptions);
        return out;
    }
};

// What a builder may be asked to provide: a heatsink, an input of at least so many volts.
const std::set<std::string> kBuilderProvides = {"heatsink of at most", "lowest input"};

TEST_F(CompleteDesignTest, NoDesignOfTheWholeRangeIsUnsafe) {
    for (float amps : {0.1f, 1.f, 2.f, 3.f, 5.f, 10.f, 15.f}) {
        for (float volts = 5; volts <= 19; ++volts) {
            for (float tolerance : {1.f, 5.f, 10.f}) {
                for (float sign : {1.f, -1.f}) {
                    if (sign < 0 && amps > 10) continue;
                    const Complete c = completeFor(sign * volts, amps, tolerance);
                    for (const Finding& f : c.review.findings) {
                        if (f.severity == Severity::Ok) continue;
                        EXPECT_EQ(f.severity, Severity::Warning)
                            << sign * volts << " V " << amps << " A: " << f.text;
                        EXPECT_TRUE(kBuilderProvides.count(f.fixWhat))
                            << sign * volts << " V " << amps << " A: " << f.key << ": " << f.text;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace trevant::testing

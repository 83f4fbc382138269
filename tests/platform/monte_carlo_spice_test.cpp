// The Monte Carlo model against the circuit simulator on a small sample: the same builds,
// their parts written into the netlist, run by ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/review/review_fixture.h"
#include "review/monte_carlo.h"
#include "review/netlist.h"
#include "support/operating_point.h"

namespace trevant {
namespace {

using MonteCarloSpice = testing::ReviewFixture;

// Twenty builds of each polarity, wiper mid-way at the highest input and no load: each
// output within 1 % of the model's, and the sample's share within ±2 % and ±5 % of V within
// three standard errors of the sample of the model's share over 10⁴ builds.
TEST_F(MonteCarloSpice, SampleAgreesWithNgspice) {
    static const std::string models = testing::shippedModels();
    const PartClasses& classes = shippedRatings().classes;
    constexpr int kSample = 20;
    for (const float volts : {12.0f, -12.0f}) {
        SCOPED_TRACE(std::to_string(volts) + " V");
        const RegulatorDesign design = designFor(volts, 2, 5);
        const double v = 12, sign = volts < 0 ? -1 : 1;
        const MonteCarloResult run = monteCarlo(design, classes, {}, 10000);
        int within[2] = {0, 0};
        for (int i = 0; i < kSample; ++i) {
            const MonteCarloBuild b = monteCarloBuild(design, classes, {}, kMonteCarloSeed, i);
            RegulatorDesign parts = design;
            parts.r2Value = float(b.r2);
            parts.r3Value = float(b.r3);
            parts.r4Value = float(b.r4);
            const testing::SpiceValues got = testing::simulateOperatingPoint(
                spiceNetlist(parts, {.loadCurrent = 0, .models = models}),
                {{"vz", b.vz}, {"wiper", 0.5}, {"vin", sign * 22}}, {"v(out)"});
            ASSERT_EQ(got.values.count("v(out)"), 1u) << got.run.output << got.run.errors;
            const double out = std::fabs(got.values.at("v(out)"));
            EXPECT_NEAR(out, b.untrimmed, 0.01 * b.untrimmed) << "build " << i;
            within[0] += std::fabs(out - v) <= 0.02 * v;
            within[1] += std::fabs(out - v) <= 0.05 * v;
        }
        const double shares[2] = {sharePercent(run, run.within2) / 100,
                                  sharePercent(run, run.within5) / 100};
        for (int s = 0; s < 2; ++s) {
            const double p = shares[s];
            const double error = std::sqrt(p * (1 - p) / kSample) + 1.0 / kSample;
            EXPECT_NEAR(double(within[s]) / kSample, p, 3 * error) << (s ? "±5 %" : "±2 %");
        }
    }
}

}  // namespace
}  // namespace trevant

#include "review/monte_carlo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "review/circuit_figures.h"
#include "review/review_fixture.h"

namespace trevant {
namespace {

using MonteCarlo = testing::ReviewFixture;

struct Case {
    float volts, amps, tolerance;
};
constexpr Case kCases[] = {{12, 2, 5}, {5, 15, 1}, {-12, 2, 5}, {19, 1, 10}};

// The output a divider of these parts holds, written out from the circuit: the op-amp holds
// the wiper at D1's voltage, from common in the positive circuit (across R3 and half R4),
// from the output in the negative one (across R2 and half R4).
double textbookOutput(bool negative, double vz, double r2, double r3, double r4, double wiper) {
    const double total = r2 + r3 + r4;
    return negative ? vz * total / (r2 + (1 - wiper) * r4) : vz * total / (r3 + wiper * r4);
}

bool withinShare(double out, double v, double share) {
    return std::fabs(out - v) <= share * v;
}

TEST_F(MonteCarlo, SeededBuildsRepeatAndStandAlone) {
    const RegulatorDesign d = designFor(12, 2, 5);
    const PartClasses& c = shippedRatings().classes;
    const MonteCarloResult a = monteCarlo(d, c, {}, 1000, 7);
    const MonteCarloResult b = monteCarlo(d, c, {}, 1000, 7);
    EXPECT_EQ(a.within1, b.within1);
    EXPECT_EQ(a.histogram, b.histogram);
    EXPECT_NE(monteCarlo(d, c, {}, 1000, 8).histogram, a.histogram);
    EXPECT_EQ(std::accumulate(a.histogram.begin(), a.histogram.end(), std::uint64_t{0}), 1000u);
    EXPECT_LE(a.binStart, a.lowest);
    EXPECT_GE(a.binStart + a.binWidth * double(a.histogram.size()), a.highest);
}

// Every part inside its tolerance and reaching out to it; the zener inside the range the
// review's corners give it (its tolerance, its dynamic resistance, its temperature
// coefficient and its own heat, the air from 25 °C to the ambient) and reaching near
// either end of it.
TEST_F(MonteCarlo, EachPartInsideItsToleranceAndFillingIt) {
    const PartClasses& c = shippedRatings().classes;
    for (const RegulatorDesign& d : {designFor(12, 2, 5), designFor(-5, 2, 1)}) {
        for (const double ambient : {25.0, 85.0}) {
            SCOPED_TRACE(std::to_string(d.zenerVoltage) + " V zener, " + std::to_string(ambient) +
                         " °C");
            ReviewAssumptions a;
            a.ambient = ambient;
            const ZenerRange range = zenerRange(d, c, ambient);
            double r2 = 0, r4 = 0, vzLow = INFINITY, vzHigh = -INFINITY;
            for (std::uint64_t i = 0; i < 20000; ++i) {
                const MonteCarloBuild b = monteCarloBuild(d, c, a, kMonteCarloSeed, i);
                r2 = std::max(r2, std::fabs(b.r2 / d.r2Value - 1));
                r4 = std::max(r4, std::fabs(b.r4 / d.r4Value - 1));
                vzLow = std::min(vzLow, b.vz);
                vzHigh = std::max(vzHigh, b.vz);
            }
            const double t = d.tolerancePercent / 100, width = range.high - range.low;
            EXPECT_LE(r2, t + 1e-9);
            EXPECT_GT(r2, t * 0.998);
            EXPECT_LE(r4, c.potTolerance + 1e-9);
            EXPECT_GT(r4, c.potTolerance * 0.998);
            EXPECT_GE(vzLow, range.low - 1e-9);
            EXPECT_LE(vzHigh, range.high + 1e-9);
            EXPECT_LT(vzLow, range.low + 0.15 * width);
            EXPECT_GT(vzHigh, range.high - 0.15 * width);
        }
    }
    EXPECT_GT(zenerTempco(c, 6), 0.0003);  // 1N5233B, 0.038 %/°C
}

// The run's counts are what the builds' own parts give by the circuit's formula, and an
// independent run of the same model with another generator finds the same shares within
// its statistical error.
TEST_F(MonteCarlo, AgreesWithAPlainReferenceOfTheSameModel) {
    const PartClasses& c = shippedRatings().classes;
    const ReviewAssumptions a;
    constexpr std::uint64_t kBuilds = 20000;
    for (const Case& k : kCases) {
        SCOPED_TRACE(std::to_string(k.volts) + " V " + std::to_string(k.tolerance) + " %");
        const RegulatorDesign d = designFor(k.volts, k.amps, k.tolerance);
        const bool negative = k.volts < 0;
        const double v = std::fabs(std::round(k.volts));
        const MonteCarloResult r = monteCarlo(d, c, a, kBuilds);
        std::uint64_t within2 = 0, trimmable = 0;
        for (std::uint64_t i = 0; i < kBuilds; ++i) {
            const MonteCarloBuild b = monteCarloBuild(d, c, a, kMonteCarloSeed, i);
            within2 += withinShare(textbookOutput(negative, b.vz, b.r2, b.r3, b.r4, 0.5), v, 0.02);
            const double e0 = textbookOutput(negative, b.vz, b.r2, b.r3, b.r4, 0);
            const double e1 = textbookOutput(negative, b.vz, b.r2, b.r3, b.r4, 1);
            trimmable += std::min(e0, e1) <= v && v <= std::max(e0, e1);
        }
        EXPECT_EQ(r.within2, within2);
        EXPECT_EQ(r.trimmable, trimmable);

        const double t = k.tolerance == 1 ? 0.01 : k.tolerance / 100;
        const TempcoRange tempco = zenerTempcoRange(c, d.zenerVoltage);
        std::mt19937_64 generator(12345);
        std::uniform_real_distribution<double> u(-1, 1), share(0, 1);
        std::uint64_t counts[3] = {0, 0, 0};
        for (std::uint64_t i = 0; i < kBuilds; ++i) {
            const double r2 = d.r2Value * (1 + t * u(generator));
            const double r3 = d.r3Value * (1 + t * u(generator));
            const double r4 = d.r4Value * (1 + c.potTolerance * u(generator));
            ZenerCase z;
            z.vz25 = d.zenerVoltage * (1 + c.zenerTolerance * u(generator));
            z.tempco = tempco.low + (tempco.high - tempco.low) * share(generator);
            z.rz = zenerRz(c, d.zenerVoltage) * share(generator);
            z.r1 = d.r1Value * (1 + t * u(generator));
            z.air = 25 + (a.ambient - 25) * share(generator);
            const double vz = zenerPoint(z, c, v).vz;
            const double out = textbookOutput(negative, vz, r2, r3, r4, 0.5);
            counts[0] += withinShare(out, v, 0.01);
            counts[1] += withinShare(out, v, 0.02);
            counts[2] += withinShare(out, v, 0.05);
        }
        const std::uint64_t got[3] = {r.within1, r.within2, r.within5};
        for (int s = 0; s < 3; ++s) {
            const double p = double(counts[s]) / kBuilds;
            const double sigma = std::sqrt(2 * p * (1 - p) / kBuilds) + 1.0 / kBuilds;
            EXPECT_NEAR(double(got[s]) / kBuilds, p, 4 * sigma) << "share " << s;
        }
    }
}

}  // namespace
}  // namespace trevant

#include "review/loop_gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>

#include "support/design_fixture.h"

namespace trevant {
namespace {

// An integrator crossing near `fc` with a second pole at `fp`, 20 points a decade.
std::vector<BodePoint> twoPoles(double fc, double fp, double sign = 1) {
    std::vector<BodePoint> bode;
    for (int k = 0; k <= 160; ++k) {
        const double f = std::pow(10.0, k / 20.0);
        const std::complex<double> jf(0, f);
        bode.push_back({f, sign * fc / jf / (1.0 + jf / fp)});
    }
    return bode;
}

// The margins of loops whose margins are known: a phase margin of 90 - atan(f/fp) where
// (fc/f)^2 = 1 + (f/fp)^2; a loop whose phase never reaches -180 has no gain margin; one
// that starts inverted (positive feedback) has none to speak of.
TEST(LoopMargins, OfLoopsWithKnownMargins) {
    for (const double fp : {1e3, 1e4, 1e5}) {
        const double fc = 1e4;
        const double x = std::sqrt((-1 + std::sqrt(1 + 4 * std::pow(fc / fp, 2))) / 2) * fp;
        const auto m = loopMargins(twoPoles(fc, fp));
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->crossover, x, 0.01 * x);
        EXPECT_NEAR(m->phaseMargin, 90 - std::atan(x / fp) * 180 / std::numbers::pi, 0.5);
        EXPECT_FALSE(m->gainMargin);
    }
    // A third pole: the phase passes -180 where |T| is below 1 (a positive gain margin).
    std::vector<BodePoint> three = twoPoles(1e4, 1e5);
    for (BodePoint& p : three) p.gain /= 1.0 + std::complex<double>(0, p.frequency / 1e5);
    const auto m = loopMargins(three);
    ASSERT_TRUE(m && m->gainMargin);
    EXPECT_GT(*m->gainMargin, 0);
    EXPECT_NEAR(*m->phaseCrossover, 1e5, 2e3);      // two equal poles give -90 each there
    EXPECT_FALSE(loopMargins(twoPoles(0.1, 1e3)));  // below 1 from the first point
}

// Two-way injection: T = (Tv Ti - 1) / (Tv + Ti + 2), read from wrdata's columns.
TEST(LoopGain, CombinesTheTwoRatios) {
    const auto bode = combinedLoopGain(" 1.0e+01  3.0e+00  0.0e+00 \n 1.0e+02  0 2 \n",
                                       " 1.0e+01  3.0e+00  0.0e+00 \n 1.0e+02  0 2 \n");
    ASSERT_EQ(bode.size(), 2u);
    EXPECT_DOUBLE_EQ(bode[0].frequency, 10);
    EXPECT_NEAR(std::abs(bode[0].gain - 1.0), 0, 1e-12);  // (9 - 1) / (3 + 3 + 2)
    const std::complex<double> j2(0, 2);
    EXPECT_NEAR(std::abs(bode[1].gain - (j2 * j2 - 1.0) / (j2 + j2 + 2.0)), 0, 1e-12);
}

// A compensation capacitor worked out from a loop measured without it: the dominant pole
// moves down by the ratio of the capacitances, and the loop's gain falls with it.
TEST(LoopGain, CompensationMovesTheDominantPole) {
    const std::vector<BodePoint> flat = {{1e6, {1000, 0}}};
    const auto moved = compensatedLoop(flat, 1, 0, 99 * kOpAmpOwnCapacitance);
    EXPECT_NEAR(std::abs(moved[0].gain), 10, 0.01);  // 1000 * 3 pF / 300 pF, far above both poles
    EXPECT_NEAR(std::arg(moved[0].gain), 0, 0.01);
}

// The figures the core works the compensation out with are the model library's.
TEST(LoopGain, OpAmpFiguresAreTheModelLibrarys) {
    const std::string lib = testing::shippedModels();
    const std::size_t at = lib.find(".subckt NE531 ");
    ASSERT_NE(at, std::string::npos);
    const std::string model = lib.substr(at, lib.find(".ends NE531", at) - at);
    const auto param = [&](const std::string& name) {
        std::smatch m;
        const std::regex re("[ \\n]" + name + "=([0-9.e]+)(meg|p)?");
        EXPECT_TRUE(std::regex_search(model, m, re)) << name;
        const double unit = m[2] == "meg" ? 1e6 : m[2] == "p" ? 1e-12 : 1;
        return std::stod(m[1]) * unit;
    };
    EXPECT_DOUBLE_EQ(param("gain"), kOpAmpGain);
    EXPECT_DOUBLE_EQ(param("cint"), kOpAmpOwnCapacitance);
    EXPECT_DOUBLE_EQ(param("gbwopen"), kOpAmpOpenBandwidth);
}

}  // namespace
}  // namespace trevant

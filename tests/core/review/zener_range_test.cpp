// The zener in the circuit: where its tolerance, its dynamic resistance, its temperature
// coefficient and its own heat put its voltage, and what that leaves R4 to trim.
#include <gtest/gtest.h>

#include "review/circuit_figures.h"
#include "review/review_fixture.h"

namespace trevant {
namespace {

using ZenerRangeTest = testing::ReviewFixture;

// Each corner's voltage solved by hand from Vz = Vz0 + rz (I - 20 mA) + TC Vz0 (Tj - 25),
// I = (V - Vz) / R1, Tj = air + 300 K/W Vz I, with R1 at the low end of its tolerance. High:
// Vz0 5 % up, the data sheet's rz, a positive TC with the air at 40 C. Low: Vz0 5 % down, no
// rz (the current is past the test current), a negative TC at 40 C. Between the data
// sheet's parts rz and TC are read on log-log axes, as every table of the ratings is.
TEST_F(ZenerRangeTest, TheDataSheetsFiguresAtEachCorner) {
    const struct {
        float volts, tolerance;
        double low, high;  // V
        double current;    // A: (V - low) / the lowest R1
        double hottest;    // degrees C
    } table[] = {
        // 2.5 V, 1N5222B: rz 30 ohm, TC -0.083 %/C; R1 49.9 ohm. Only its heat lowers it.
        {5, 1, 2.2710, 3.1490, 0.0552, 78.0},
        // 4.5 V, between 1N5229B and 1N5230B: rz 20.4 ohm, TC either way 0.040 %/C; R1 82 ohm.
        {-9, 10, 4.1082, 5.4710, 0.0663, 122.3},
        // 6.0 V, 1N5233B: rz 7 ohm, TC +0.038 %/C; R1 120 ohm. At the high corner 46 mA, 0.31 W,
        // the junction at 133 C: 6.3 V + 0.21 V + 0.26 V less the rz share, 6.74 V.
        {12, 5, 5.7000, 6.7421, 0.0553, 134.7},
        {-12, 5, 5.7000, 6.7421, 0.0553, 134.7},
        // 9.5 V: rz 12.7 ohm, TC +0.071 %/C; R1 191 ohm: 0.55 W, past the 0.5 W part's rating.
        {19, 1, 9.0250, 11.3221, 0.0528, 183.2},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.volts) + " V, " + std::to_string(row.tolerance) + " %");
        const RegulatorDesign d = designFor(row.volts, 1, row.tolerance);
        const ZenerRange z = zenerRange(d, shippedRatings().classes, 40);
        EXPECT_NEAR(z.low, row.low, 0.002);
        EXPECT_NEAR(z.high, row.high, 0.002);
        EXPECT_NEAR(z.current, row.current, 0.0002);
        EXPECT_NEAR(z.hottest, row.hottest, 0.2);
    }
}

// Each figure moves the range its own way: without rz, heat and TC only the tolerance is
// left; a hotter room raises a positive TC's high and lowers a negative TC's low.
TEST_F(ZenerRangeTest, EachFigureMovesItsOwnSide) {
    const RegulatorDesign twelve = designFor(12, 2, 5), five = designFor(5, 2, 1);
    PartClasses bare = shippedRatings().classes;
    bare.zenerRz.clear();
    bare.zenerTempco.clear();
    bare.zenerThetaJa = 0;
    for (const RegulatorDesign& d : {twelve, five}) {
        const ZenerRange z = zenerRange(d, bare, 40);
        EXPECT_NEAR(z.low, d.zenerVoltage * 0.95, 1e-9);
        EXPECT_NEAR(z.high, d.zenerVoltage * 1.05, 1e-9);
        EXPECT_NEAR(z.hottest, 40, 1e-9);
    }
    const PartClasses& c = shippedRatings().classes;
    const ZenerRange warm12 = zenerRange(twelve, c, 40), hot12 = zenerRange(twelve, c, 70);
    EXPECT_NEAR(hot12.high - warm12.high, 6.3 * 0.00038 * 30, 0.01);  // 72 mV
    EXPECT_EQ(hot12.low, warm12.low);
    const ZenerRange warm5 = zenerRange(five, c, 40), hot5 = zenerRange(five, c, 70);
    EXPECT_NEAR(hot5.low - warm5.low, -2.375 * 0.00083 * 30, 0.01);  // -59 mV
    EXPECT_NEAR(hot5.high, warm5.high, 1e-9);
}

// The output's spread and R4's reach take the zener where the circuit puts it: at +12 V and
// -12 V, 5 %, R4 leaves 12 V - 6.742 V (1 + 157.5 k / (142.5 k + 160 k)) = 1.75 V to spare
// (2.42 V with the zener only 5 % high); mid-way the output lies from 5.7 V x 460 / 237.5 to
// 6.742 V x 460 / 222.5.
TEST_F(ZenerRangeTest, SpreadAndTrimReachOfBothPolarities) {
    for (const float volts : {12.f, -12.f}) {
        SCOPED_TRACE(volts);
        const DesignReview review = reviewFor(volts, 2, 5);
        EXPECT_NEAR(finding(review, "trim-reach").figure.value, 1.748, 0.002);
        EXPECT_NEAR(finding(review, "spread").figure.value,
                    (6.7421 * 460 / 222.5 - 5.7 * 460 / 237.5) / 2 / 12 * 100, 0.02);
        EXPECT_NE(finding(review, "spread").text.find("D1 between 5.7 V and 6.74 V"),
                  std::string::npos)
            << finding(review, "spread").text;
    }
}

}  // namespace
}  // namespace trevant

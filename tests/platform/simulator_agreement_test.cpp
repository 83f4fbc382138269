// The review's figures against the circuit simulator's, where both compute the same one:
// the review works them by hand from the chosen values; ngspice from the drawn circuit
// with transistor models that have their own gains and drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/review/review_fixture.h"
#include "platform/ngspice.h"
#include "review/circuit_figures.h"
#include "review/netlist.h"
#include "support/operating_point.h"

namespace trevant {
namespace {

struct Row {
    float volts, amps, tolerance;  // a negative voltage is a negative design
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.volts << " V, " << r.amps << " A, " << r.tolerance << " %";
}

// Both polarities, every tolerance, light to heavy loads, the lowest to the highest voltage.
constexpr Row kDesigns[] = {
    {12, 2, 5}, {-12, 2, 5}, {5, 1, 1}, {19, 1, 10}, {-5, 4, 1}, {8, 6, 5}, {5, 15, 1},
};

class SimulatorAgreement : public testing::ReviewFixture,
                           public ::testing::WithParamInterface<Row> {
protected:
    // Where the circuit settles with these parts and parameters: each probe's value.
    static std::map<std::string, double> settle(
        const RegulatorDesign& design, const std::vector<std::pair<std::string, double>>& params,
        const std::vector<std::string>& probes) {
        static const std::string models = testing::shippedModels();
        const testing::SpiceValues got = testing::simulateOperatingPoint(
            spiceNetlist(design, {.models = models, .dcOpAmp = true}), params, probes);
        EXPECT_EQ(got.run.status, SpiceRun::Status::Ran) << got.run.errors;
        EXPECT_EQ(got.values.size(), probes.size()) << got.run.output << got.run.errors;
        return got.values;
    }

    // The output's magnitude with the wiper at `wiper`, the zener at `vz` and an input
    // that leaves room for it: where the parts set the output, whether or not 22 V would
    // hold it (the review's headroom finding judges that apart).
    static double output(const RegulatorDesign& design, double vz, double wiper, double expected) {
        const double sign = design.polarity == Polarity::Negative ? -1 : 1;
        const double vin = std::max(22.0, expected + 8);
        const auto at =
            settle(design, {{"vz", vz}, {"wiper", wiper}, {"vin", sign * vin}}, {"v(out)"});
        return at.count("v(out)") ? std::fabs(at.at("v(out)")) : 0;
    }
};

// Q1's dissipation at the highest input and full load, the output with the wiper mid-way
// at each of the sixteen tolerance corners, and the output with the wiper at either end,
// the parts as chosen: each of the review's figures within 5 % of ngspice's.
TEST_P(SimulatorAgreement, ReviewFiguresWithinFivePercent) {
    const Row row = GetParam();
    const RegulatorDesign design = designFor(row.volts, row.amps, row.tolerance);
    // An input that leaves IC1 room to hold the output, as in output() below.
    ReviewAssumptions roomy;
    roomy.vinMax = std::max(22.0, std::fabs(row.volts) + 8.0);
    const DesignReview review = reviewFor(row.volts, row.amps, row.tolerance, roomy);
    const double sign = row.volts < 0 ? -1 : 1;

    const auto at = settle(design, {{"vin", sign * review.assumptions.vinMax}},
                           {"v(in)", "v(out)", "v(driver_emitter)", "@q1[ic]", "@q1[ib]"});
    ASSERT_EQ(at.size(), 5u);
    const double simulated = (at.at("v(in)") - at.at("v(out)")) * at.at("@q1[ic]") +
                             (at.at("v(driver_emitter)") - at.at("v(out)")) * at.at("@q1[ib]");
    const double reviewed = finding(review, "q1-dissipation").figure.value;
    EXPECT_NEAR(reviewed, simulated, 0.05 * simulated) << "Q1 dissipation";

    const PartClasses& classes = shippedRatings().classes;
    for (const ToleranceCorner& corner :
         toleranceCorners(design, classes, review.assumptions.ambient)) {
        SCOPED_TRACE("R2 " + std::to_string(corner.r2) + ", R3 " + std::to_string(corner.r3) +
                     ", R4 " + std::to_string(corner.r4) + ", Vz " + std::to_string(corner.vz));
        RegulatorDesign parts = design;
        parts.r2Value = float(corner.r2);
        parts.r3Value = float(corner.r3);
        parts.r4Value = float(corner.r4);
        EXPECT_NEAR(corner.midWay, output(parts, corner.vz, 0.5, corner.midWay),
                    0.05 * corner.midWay);
    }

    // The wiper's ends with the parts as chosen, as the trim reach works them out.
    const double vz = design.zenerVoltage;
    const auto end = [&](double wiper) {
        return dividerOutput(design.polarity, vz, design.r2Value, design.r3Value, design.r4Value,
                             wiper);
    };
    const ToleranceCorner nominal{.atR3End = end(0), .atR2End = end(1)};
    EXPECT_NEAR(nominal.atR3End, output(design, vz, 0, nominal.atR3End), 0.05 * nominal.atR3End)
        << "the wiper at R3's end";
    EXPECT_NEAR(nominal.atR2End, output(design, vz, 1, nominal.atR2End), 0.05 * nominal.atR2End)
        << "the wiper at R2's end";
}

INSTANTIATE_TEST_SUITE_P(Designs, SimulatorAgreement, ::testing::ValuesIn(kDesigns),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             const Row& r = info.param;
                             std::string name = r.volts < 0 ? "Negative" : "Positive";
                             name += std::to_string(int(std::fabs(r.volts))) + "V" +
                                     std::to_string(int(r.amps)) + "A" +
                                     std::to_string(int(r.tolerance)) + "pc";
                             return name;
                         });

}  // namespace
}  // namespace trevant

// The complete circuit as ngspice sees it, for a few designs of both polarities: the loop
// holds 60 degrees of phase margin at every corner, the current into a short stays within
// the limit the review names with each pass transistor inside its safe operating area,
// and at full load and the highest input the output holds and every pass transistor is
// within its ratings.
#include "complete/complete_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "complete/complete_design.h"
#include "complete/complete_netlist.h"
#include "complete/small_signal.h"
#include "core/review/review_fixture.h"
#include "platform/loop_stability.h"
#include "platform/ngspice.h"
#include "review/simulation.h"

namespace trevant {
namespace {

struct Row {
    float volts, amps, tolerance;  // a negative voltage is a negative design
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.volts << " V, " << r.amps << " A, " << r.tolerance << " %";
}

constexpr Row kDesigns[] = {{5, 15, 1}, {-5, 10, 1}, {12, 5, 5}, {-12, 2, 10}, {19, 1, 5}};

class CompleteCircuitSimulated : public testing::ReviewFixture,
                                 public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        const Row row = GetParam();
        design = designFor(row.volts, row.amps, row.tolerance);
        const auto parts = completeParts(design, shippedRatings());
        ASSERT_TRUE(std::holds_alternative<CompleteParts>(parts));
        pass = std::get<CompleteParts>(parts).pass;
        complete = completeDesign(design, std::get<CompleteParts>(parts), {});
        const std::string models = testing::shippedModels();
        netlist = completeNetlist(design, complete,
                                  {.inputVoltage = float(complete.vinHigh), .models = models});
    }

    RegulatorDesign design;
    TransistorRatings pass;
    CompleteDesign complete;
    std::string netlist;
};

TEST_P(CompleteCircuitSimulated, ShortFullLoadAndHighestInputWithinRatings) {
    const SpiceRun run = runNgspice(completeSimulationDeck(netlist, design, complete));
    ASSERT_EQ(run.status, SpiceRun::Status::Ran) << run.errors;
    std::string missing;
    const CompleteSimulation s =
        completeSimulation(spiceValues(run.output), design, complete, missing);
    ASSERT_EQ(missing, "");
    const double v = std::fabs(design.outputVoltage);
    for (double out : {s.lowNoLoad, s.lowFullLoad, s.highNoLoad, s.highFullLoad}) {
        EXPECT_NEAR(std::fabs(out), v, 0.01 * v) << "it starts up and regulates";
    }
    const double vce = complete.vinHigh - v;
    EXPECT_LE(s.passCurrent, std::min(pass.icMax, safeCurrent(pass, vce)));
    EXPECT_LE(s.passCurrent, complete.pass.shareHigh * 1.05) << "shared as the review says";
    EXPECT_LE(s.shortCurrent, complete.limit.shortHigh) << "the limit the review names";
    EXPECT_GE(s.shortCurrent, complete.limit.shortLow);
    EXPECT_LE(s.shortPassCurrent, std::min(pass.icMax, safeCurrent(pass, complete.vinHigh)));
}

TEST_P(CompleteCircuitSimulated, SixtyDegreesOfPhaseMarginAtEveryCorner) {
    const std::vector<LoopCorner> corners = loopCorners(
        design, {float(complete.lowestInput), float(complete.vinHigh), kC1EsrLow, kC1EsrHigh});
    const LoopStabilityRun run =
        simulateLoopStability(netlist, design, corners, smallsignal::kPinCompensation);
    ASSERT_TRUE(run.stability) << run.errors << run.missing;
    // A corner without a crossover is one where nothing regulates: the wiper at one end of
    // its travel asks for more output than the input gives. With the wiper mid-way, at the
    // design's own voltage, every corner regulates and crosses.
    for (const CornerLoop& corner : run.stability->corners) {
        const std::string name = cornerName(design, corner.corner);
        if (!corner.margins) {
            EXPECT_NE(corner.corner.wiper, 0.5f) << "nothing regulates at " << name;
            continue;
        }
        EXPECT_GE(corner.margins->phaseMargin, 60) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, CompleteCircuitSimulated, ::testing::ValuesIn(kDesigns));

}  // namespace
}  // namespace trevant

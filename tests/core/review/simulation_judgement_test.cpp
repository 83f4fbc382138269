#include "review/simulation_judgement.h"

#include <gtest/gtest.h>

namespace trevant {
namespace {

// A 5 V / 15 A design as ngspice finds it: it drops out at the lowest input, so that
// output and the line regulation are flagged, and Q1 runs past its rating.
SimulationReport droppingOut() {
    SimulationReport r;
    r.lowestInput = 8;
    r.highestInput = 22;
    r.fullLoad = 15;
    r.setOutput = 5.0;
    r.lowInputNoLoad = 5.0;
    r.lowInputFullLoad = 4.461;
    r.highInputNoLoad = 5.0;
    r.highInputFullLoad = 5.0;
    r.lineRegulation = 0.539;
    r.loadRegulation = -0.00002;
    r.trimAtR3 = 9.447;
    r.trimAtR2 = 3.378;
    r.q1Dissipation = 248.75;
    r.stepBefore = r.stepExcursion = r.stepAfter = 5.0;
    return r;
}

TEST(SimulationJudgement, EachFigureHeldToItsBound) {
    const std::vector<ReportFigure> judged = judgedSimulation(droppingOut(), 5, 115);
    ASSERT_EQ(judged.size(), simulationFigures(droppingOut()).size());
    const Severity expected[] = {
        Severity::Ok,      Severity::Ok, Severity::Warning, Severity::Ok,     Severity::Ok,
        Severity::Warning, Severity::Ok, Severity::Ok,      Severity::Unsafe, Severity::Ok};
    for (std::size_t i = 0; i < judged.size(); ++i) {
        EXPECT_EQ(judged[i].severity, expected[i]) << judged[i].label;
        EXPECT_FALSE(judged[i].limit.empty()) << judged[i].label;
    }
    EXPECT_EQ(judged[2].label, "Output at 8 V in, 15 A");
    EXPECT_EQ(judged[2].value, "4.461 V");
    EXPECT_EQ(judged[5].limit, "± 50 mV (1 % of V)");

    // A negative design is judged by magnitudes; a trim range that misses V is a warning.
    SimulationReport negative = droppingOut();
    for (double* v :
         {&negative.setOutput, &negative.lowInputNoLoad, &negative.lowInputFullLoad,
          &negative.highInputNoLoad, &negative.highInputFullLoad, &negative.trimAtR2,
          &negative.trimAtR3, &negative.stepBefore, &negative.stepExcursion, &negative.stepAfter}) {
        *v = -*v;
    }
    negative.lineRegulation = -negative.lineRegulation;
    negative.trimAtR3 = -4.9;
    const std::vector<ReportFigure> n = judgedSimulation(negative, 5, 300);
    EXPECT_EQ(n[0].severity, Severity::Ok);
    EXPECT_EQ(n[2].severity, Severity::Warning);
    EXPECT_EQ(n[7].severity, Severity::Warning);
    EXPECT_EQ(n[8].severity, Severity::Ok);
}

}  // namespace
}  // namespace trevant

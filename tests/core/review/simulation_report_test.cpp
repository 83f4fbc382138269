#include <gtest/gtest.h>

#include <string>

#include "review/simulation.h"

namespace trevant {
namespace {

// The figures as the text and the report page show them: a change too small to show is
// no change at all, whichever way the simulator's last digits fell.
TEST(SimulationFigures, ChangesAndVoltsAsShown) {
    const struct {
        double change;  // volts, the load regulation
        double output;  // volts, the set output
        const char* changeText;
        const char* outputText;
    } table[] = {
        {0.00332, 12, "+3.32 mV", "12.000 V"},
        {-0.07369, -12, "-73.69 mV", "-12.000 V"},
        {-0.000001, -0.0001, "+0.00 mV", "0.000 V"},
        {-0.000008, 0.0004, "-0.01 mV", "0.000 V"},
    };
    for (const auto& row : table) {
        SimulationReport report;
        report.loadRegulation = row.change;
        report.setOutput = row.output;
        const auto figures = simulationFigures(report);
        ASSERT_GE(figures.size(), 7u);
        EXPECT_EQ(figures[0].second, row.outputText) << row.output;
        EXPECT_EQ(figures[6].first.rfind("Load regulation", 0), 0u);
        EXPECT_EQ(figures[6].second, row.changeText) << row.change;
    }
}

}  // namespace
}  // namespace trevant

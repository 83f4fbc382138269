#include "platform/ngspice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "review/netlist.h"
#include "review/simulation.h"
#include "support/design_fixture.h"
#include "support/operating_point.h"
#include "support/scoped_env.h"

namespace trevant {
namespace {

using testing::computedDesign;
using testing::shippedModels;
using testing::simulateOperatingPoint;

std::string netlistFor(bool negative, float volts, float amps, float tolerance) {
    const std::string models = shippedModels();
    return spiceNetlist(computedDesign(negative, volts, amps, tolerance),
                        {.models = models, .dcOpAmp = true});
}

// What ngspice says about a netlist it could not take as written: unknown models or
// nodes, undefined parameters, singular matrices. Its notes on convergence aids are fine.
bool complains(const std::string& errors) {
    for (const char* word : {"rror", "arning", "singular", "unknown", "ndefined"}) {
        if (errors.find(word) != std::string::npos) return true;
    }
    return false;
}

// Each polarity as written parses and runs: ngspice ends with status 0 and complains of
// nothing.
TEST(Ngspice, BothNetlistsRunAsTheyStand) {
    for (bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative" : "positive");
        const SpiceRun run = runNgspice(netlistFor(negative, 12, 2, 5));
        EXPECT_EQ(run.status, SpiceRun::Status::Ran) << run.errors;
        EXPECT_FALSE(complains(run.errors)) << run.errors;
        EXPECT_NE(run.output.find("out_settled"), std::string::npos) << run.output;
    }
}

TEST(Ngspice, ANetlistThatDoesNotParseFails) {
    const std::string broken = netlistFor(false, 12, 2, 5).replace(0, 1, "*\nQ9 in nowhere\n*");
    const SpiceRun run = runNgspice(broken);
    EXPECT_EQ(run.status, SpiceRun::Status::Failed);
    EXPECT_NE(run.errors, "");
}

TEST(Ngspice, WithoutNgspiceOnThePathNothingRuns) {
    testing::ScopedEnv env;
    env.set("PATH", "/nonexistent");
    EXPECT_FALSE(findNgspice());
    EXPECT_EQ(runNgspice("* nothing\n.end\n").status, SpiceRun::Status::NotInstalled);
}

// The operating point with overrides, read back as node voltages and currents: the
// wiper's two ends move the output to either side of its mid-way value.
TEST(Ngspice, OperatingPointWithParameterOverrides) {
    const std::string netlist = netlistFor(true, 12, 2, 5);
    const auto mid = simulateOperatingPoint(netlist, {}, {"v(out)", "v(ref)", "i(vin)", "@q1[ic]"});
    ASSERT_EQ(mid.run.status, SpiceRun::Status::Ran) << mid.run.errors;
    ASSERT_EQ(mid.values.size(), 4u);
    EXPECT_NEAR(mid.values.at("@q1[ic]"), -2.05, 0.05);  // PNP: the collector current flows out
    EXPECT_NEAR(mid.values.at("v(out)"), -12, 0.12);
    EXPECT_NEAR(mid.values.at("v(ref)"), -6, 0.06);
    EXPECT_GT(mid.values.at("i(vin)"), 2);  // the source's current runs into its + end

    const auto top =
        simulateOperatingPoint(netlist, {{"wiper", 1}, {"vin", -20}}, {"v(out)", "v(in)"});
    const auto bottom = simulateOperatingPoint(netlist, {{"wiper", 0}}, {"v(out)"});
    EXPECT_DOUBLE_EQ(top.values.at("v(in)"), -20);
    EXPECT_LT((top.values.at("v(out)") - mid.values.at("v(out)")) *
                  (bottom.values.at("v(out)") - mid.values.at("v(out)")),
              -1);

    const auto bad = simulateOperatingPoint(netlist, {}, {"v(nosuchnode)"});
    EXPECT_TRUE(bad.values.empty());
}

// The simulation tells a latched circuit from a regulating one: with the op-amp's inputs
// the other way round, as the negative circuit was once drawn (the reference, which
// follows the output one for one, on the non-inverting input), the loop's feedback is
// positive and the output sticks where IC1 stops at its limit, far from -12 V, however
// the input and load change.
TEST(Ngspice, SimulationShowsTheLatchOfPositiveFeedback) {
    const RegulatorDesign design = computedDesign(true, 12, 2, 5);
    const std::string models = shippedModels();
    std::string netlist = spiceNetlist(design, {.models = models, .dcOpAmp = true});
    const std::string mended = "XIC1 ref wiper in ic1_out 0 NE531DC";
    const std::size_t at = netlist.find(mended);
    ASSERT_NE(at, std::string::npos);
    netlist.replace(at, mended.size(), "XIC1 wiper ref in ic1_out 0 NE531DC");

    const SpiceRun run = runNgspice(simulationDeck(netlist, design, 15, 22));
    ASSERT_EQ(run.status, SpiceRun::Status::Ran) << run.errors;
    std::string missing;
    const SimulationReport r = simulationReport(spiceValues(run.output), design, 15, 22, missing);
    ASSERT_EQ(missing, "");
    for (double out : {r.lowInputNoLoad, r.lowInputFullLoad, r.highInputNoLoad, r.highInputFullLoad,
                       r.stepAfter}) {
        EXPECT_GT(out, -6) << "latched: IC1 held at its limit, far from -12 V";
    }
}

// The run's folder goes with it.
TEST(Ngspice, LeavesNoTemporaryFiles) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("spice-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    testing::ScopedEnv env;
    env.set("TMPDIR", dir.string());
    runNgspice(netlistFor(false, 5, 1, 1));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace trevant

// `trevant design --simulate` and the netlist options, through the real program and ngspice.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/file_bytes.h"
#include "support/scoped_env.h"

extern char** environ;

namespace trevant::testing {
namespace {

// The number after the first "KEY": in the report's JSON (written with or without a
// space after the colon).
double jsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << json.substr(0, 300);
        return NAN;
    }
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The times of the transients' waveform in the report's JSON ("waveform": [[s, V], ...]).
std::vector<double> waveformTimes(const std::string& json) {
    std::vector<double> times;
    std::size_t at = json.find("\"waveform\":[");
    if (at == std::string::npos) return times;
    const std::size_t end = json.find("]]", at);
    for (at = json.find('[', at + 12); at < end; at = json.find('[', at + 1))
        times.push_back(std::strtod(json.c_str() + at + 1, nullptr));
    return times;
}

TrevantRun design(std::vector<std::string> args) {
    args.insert(args.begin(), "design");
    return runTrevant(args, "", false);
}

struct MatrixCase {
    bool negative;
    int volts;
    int tolerance;
};

std::string caseName(const ::testing::TestParamInfo<MatrixCase>& info) {
    return std::string(info.param.negative ? "Negative" : "Positive") +
           std::to_string(info.param.volts) + "V" + std::to_string(info.param.tolerance) + "pc";
}

std::vector<MatrixCase> everyDesign() {
    std::vector<MatrixCase> cases;
    for (bool negative : {false, true}) {
        for (int v = 5; v <= 19; ++v) {
            for (int t : {1, 5, 10}) cases.push_back({negative, v, t});
        }
    }
    return cases;
}

// A handful of the designs: both polarities, every series, the ends and the middle of the
// range, and both sides of 15 V, above which the input is raised to leave IC1 room.
// TREVANT_EVERY_DESIGN=1 takes all of them (bench/simulate_every_design.sh).
std::vector<MatrixCase> designsToSimulate() {
    const char* every = std::getenv("TREVANT_EVERY_DESIGN");
    if (every != nullptr && std::string(every) == "1") return everyDesign();
    return {{false, 5, 1},  {false, 5, 10}, {false, 8, 5},   {false, 12, 10}, {false, 15, 1},
            {false, 16, 5}, {false, 19, 1}, {false, 19, 10}, {true, 5, 5},    {true, 9, 1},
            {true, 12, 10}, {true, 15, 5},  {true, 17, 1},   {true, 19, 10}};
}

// Designs the program hands out, at a moderate 1 A and an input that leaves it
// room: it settles within 1 % of what its zener and resistors set, returns there after a
// step in the load (negative feedback), and the trim potentiometer reaches the design
// voltage. Each output is reached from a cold start, so a circuit that latches fails
// here too. (Where it settles, not whether its loop is stable: that is judged apart.)
class SimulatedDesign : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(SimulatedDesign, RegulatesAtTheVoltageItsPartsSet) {
    const MatrixCase& c = GetParam();
    const std::string volts = std::to_string(c.negative ? -c.volts : c.volts);
    // An input that leaves IC1, which stops 5 V short of its supply, room to hold V.
    const std::string vinMax = std::to_string(std::max(22, c.volts + 7));
    const TrevantRun run =
        design({"--volts", volts, "--amps", "1", "--tolerance", std::to_string(c.tolerance),
                "--simulate", "--format", "json", "--vin-max", vinMax});
    ASSERT_EQ(run.status, 0) << run.err;
    const double set = jsonNumber(run.out, "setOutput");
    const double target = c.negative ? -c.volts : c.volts;
    EXPECT_NEAR(set, target, 0.05 * c.volts);  // the chosen values sit near V
    const double tolerance = 0.01 * std::fabs(set);
    EXPECT_NEAR(jsonNumber(run.out, "highInputFullLoad"), set, tolerance) << run.out;
    EXPECT_NEAR(jsonNumber(run.out, "highInputNoLoad"), set, tolerance) << run.out;
    EXPECT_NEAR(jsonNumber(run.out, "after"), set, tolerance) << "load step: " << run.out;
    const double a = jsonNumber(run.out, "wiperAtR2"), b = jsonNumber(run.out, "wiperAtR3");
    EXPECT_LE(std::fmin(a, b), target) << run.out;
    EXPECT_GE(std::fmax(a, b), target) << run.out;
}

INSTANTIATE_TEST_SUITE_P(VoltagesAndTolerances, SimulatedDesign,
                         ::testing::ValuesIn(designsToSimulate()), caseName);

TEST(SimulateCommand, TheNegativeTwelveVoltDesignRegulates) {
    const TrevantRun run =
        design({"--volts", "-12", "--amps", "2", "--tolerance", "5", "--simulate"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Output at -22 V in, 2 A                     -12.000 V"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Q1 dissipation at -22 V in, 2 A"), std::string::npos);
}

// As drawn the loop oscillates: the text gives the phase margin at the worst corner by
// name and says so, and the review's verdict with it. Built with the compensation the
// simulation names, every corner holds 45 degrees and the loop is no longer the verdict.
TEST(SimulateCommand, TheDrawnLoopOscillatesAndTheNamedCompensationHoldsIt) {
    const TrevantRun drawn =
        design({"--volts", "12", "--amps", "2", "--tolerance", "5", "--simulate"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_NE(drawn.out.find("Phase margin, worst of 72 corners           -"), std::string::npos)
        << drawn.out;
    EXPECT_NE(drawn.out.find(": oscillates\nWorst corner"), std::string::npos) << drawn.out;
    EXPECT_NE(drawn.out.find("UNSAFE  Loop stability: "), std::string::npos);
    // Its Q2 also runs too hot in free air, the first unsafe finding the verdict names.
    EXPECT_NE(drawn.out.find("\nVerdict: UNSAFE ("), std::string::npos);
    // The transients at the worst corner show it too: after the load falls back to a
    // tenth, the output does not settle but oscillates.
    EXPECT_NE(drawn.out.find("Load 100 % to 10 %"), std::string::npos);
    EXPECT_NE(drawn.out.find("UNSAFE  Simulated transients: "), std::string::npos) << drawn.out;

    const TrevantRun json = design(
        {"--volts", "12", "--amps", "2", "--tolerance", "5", "--simulate", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_LT(jsonNumber(json.out, "phaseMargin"), 0);
    // The load falling back, which oscillates, was read a quarter of the way into its
    // millisecond and stopped there; the input step after it, which settles, was watched
    // to the end of its own.
    const std::vector<double> times = waveformTimes(json.out);
    ASSERT_GT(times.size(), 100u);
    EXPECT_GT(times.back(), 3.9e-3);
    EXPECT_EQ(
        std::count_if(times.begin(), times.end(), [](double s) { return s > 2.3e-3 && s < 3e-3; }),
        0);
    EXPECT_GT(
        std::count_if(times.begin(), times.end(), [](double s) { return s > 2e-3 && s < 2.25e-3; }),
        10);
    const double fix = jsonNumber(json.out, "fix");
    ASSERT_GT(fix, 0);
    const TrevantRun built =
        design({"--volts", "12", "--amps", "2", "--tolerance", "5", "--simulate", "--format",
                "json", "--compensation", std::to_string(fix * 1e9)});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_GE(jsonNumber(built.out, "phaseMargin"), 45);
    EXPECT_EQ(built.out.find("\"oscillates\":true"), std::string::npos);
    EXPECT_NE(built.out.find("\"waveform\":[["), std::string::npos);
    EXPECT_NE(built.out.find("\"fix\":null"), std::string::npos);
    EXPECT_EQ(built.out.find("\"worst\":\"loop-stability\""), std::string::npos);
}

// A simulated sweep: one row a design with the loop's four columns, and each design's
// verdict over its review joined with its simulation.
TEST(SimulateCommand, SweepGivesTheLoopOfEveryDesignInItsRow) {
    const TrevantRun run = runTrevant(
        {"sweep", "--volts", "12", "--tolerance", "5", "--amps", "2", "--simulate"}, "", false);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = run.out.substr(0, run.out.find('\n'));
    EXPECT_TRUE(
        header.ends_with(",verdict,worst,worstFinding,phaseMargin,crossover,worstCorner,"
                         "compensationFix"))
        << header;
    int rows = 0;
    for (std::size_t at = run.out.find('\n'); at + 1 < run.out.size();
         at = run.out.find('\n', at + 1)) {
        const std::string row = run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1);
        ++rows;
        // -12 V: a review of warnings alone, made unsafe by the loop; +12 V: unsafe already
        // by its Q2 in free air.
        EXPECT_NE(row.find(row.starts_with("-") ? ",unsafe,loop-stability," : ",unsafe,"),
                  std::string::npos)
            << row;
        EXPECT_NE(row.find(" V in, wiper "), std::string::npos) << row;  // the worst corner
    }
    EXPECT_EQ(rows, 2);  // +12 V and -12 V
}

// --vin-max moves the highest input of the simulation and of the netlist.
TEST(SimulateCommand, HighestInputFollowsVinMax) {
    const TrevantRun run = design(
        {"--volts", "12", "--amps", "2", "--simulate", "--format", "csv", "--vin-max", "18"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nhighest input,18,V\n"), std::string::npos) << run.out;
    const TrevantRun netlist =
        design({"--volts", "-12", "--amps", "2", "--format", "spice", "--vin-max", "18"});
    EXPECT_NE(netlist.out.find(".param vin=-18 "), std::string::npos) << netlist.out;
}

TEST(SimulateCommand, NetlistFileIsTheSpiceAnswer) {
    TempDrive folder;
    const std::filesystem::path file = folder.root() / "regulator.cir";
    const TrevantRun written = design({"--volts", "-9", "--amps", "1", "--netlist", file.string()});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.out.find("2N3791"), std::string::npos);  // the parts list still comes out
    const TrevantRun spice = design({"--volts", "-9", "--amps", "1", "--format", "spice"});
    ASSERT_EQ(spice.status, 0) << spice.err;
    EXPECT_EQ(fileBytes(file), spice.out);
    EXPECT_TRUE(spice.out.starts_with("* TREVANT linear regulator, negative 9 V, 1 A"));
    EXPECT_TRUE(spice.out.ends_with(".end\n"));
}

TEST(SimulateCommand, RefusedCombinationsAreUsageErrors) {
    const std::vector<std::vector<std::string>> refused = {
        {"--volts", "12", "--amps", "1", "--simulate", "--format", "spice"},
        {"--volts", "12", "--amps", "1", "--simulate", "--vin-max", "14"},  // below 15 V
        {"--volts", "12", "--amps", "1", "--vin-max", "0"},
        {"--volts", "12", "--amps", "1", "--vin-max", "2e1"},
        {"--volts", "12", "--amps", "1", "--netlist"},
        {"--volts", "12", "--amps", "1", "--simulate=yes"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args.back());
        const TrevantRun run = design(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
}

TEST(SimulateCommand, WithoutNgspiceSaysHowToGetIt) {
    ScopedEnv env;
    env.set("PATH", "/nonexistent");
    const TrevantRun run = design({"--volts", "12", "--amps", "1", "--simulate"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("apt-get install ngspice"), std::string::npos) << run.err;
}

// A simulator that never finishes: the program, told to end while it waits for it, ends
// at once by the same signal, and takes the simulator and its temporary folder with it.
TEST(SimulateCommand, EndingSignalStopsTheSimulatorToo) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("trevant-stuck-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "tmp");
    const fs::path started = root / "started";
    {
        std::ofstream fake(root / "bin" / "ngspice");
        fake << "#!/bin/sh\necho $$ > " << started.string() << ".new\nmv " << started.string()
             << ".new " << started.string() << "\nexec sleep 60\n";
    }
    fs::permissions(root / "bin" / "ngspice", fs::perms::owner_all);
    ScopedEnv env;
    env.set("PATH", (root / "bin").string() + ":/usr/bin:/bin");
    env.set("TMPDIR", (root / "tmp").string());

    std::vector<std::string> args = {TREVANT_BINARY, "design", "--volts",   "12",
                                     "--amps",       "1",      "--simulate"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(started)) << "the simulator was never started";
    pid_t simulator = 0;
    std::ifstream(started) >> simulator;
    ASSERT_GT(simulator, 0);

    ::kill(pid, SIGTERM);
    int status = 0;
    const auto ends = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < ends) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end when told to";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const bool simulatorLeft = ::kill(simulator, 0) == 0;
    if (simulatorLeft) ::kill(simulator, SIGKILL);
    EXPECT_FALSE(simulatorLeft);
    EXPECT_TRUE(fs::is_empty(root / "tmp"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace trevant::testing

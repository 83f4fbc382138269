// The program's command line and exit statuses, seen from outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "e2e/trevant_run.h"

namespace trevant::testing {
namespace {

constexpr std::string_view kUsage = "usage: trevant [--terminal | --window | --headless]";

TEST(CommandLine, HelpGoesToStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        TrevantRun run = runTrevant({help}, "", false);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind(kUsage, 0), 0u) << run.out;
        for (const char* option :
             {"--terminal", "--window", "--headless", "--snapshots DIR", "--drive-c DIR",
              "--graphics MODE", "-h, --help", "-V, --version"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        }
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, HelpListsEveryExitStatus) {
    TrevantRun run = runTrevant({"--help"}, "", false);
    std::size_t list = run.out.find("Exit status:");
    ASSERT_NE(list, std::string::npos) << run.out;
    for (const char* status : {"0", "1", "2", "3", "129", "130", "131", "143"}) {
        EXPECT_TRUE(std::regex_search(run.out.substr(list),
                                      std::regex(std::string("\\b") + status + "\\b")))
            << status;
    }
}

TEST(CommandLine, Version) {
    for (const char* version : {"--version", "-V"}) {
        TrevantRun run = runTrevant({version}, "", false);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(std::regex_match(run.out, std::regex("trevant [0-9]+\\.[0-9]+\\.[0-9]+\n")))
            << run.out;
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// A bad command line starts nothing: status 2, the usage on standard error, no snapshots.
TEST_P(UsageErrors, ExitWithStatusTwo) {
    TrevantRun run = runTrevant(GetParam().args, "\r3\r");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(kUsage), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.snapshots.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageErrors,
    ::testing::Values(UsageCase{"UnknownOption", {"--headless", "--colour"}},
                      UsageCase{"StrayArgument", {"--headless", "design"}},
                      UsageCase{"TwoFrontEnds", {"--headless", "--window"}},
                      UsageCase{"DriveCWithoutFolder", {"--headless", "--drive-c"}},
                      // Standard input is a file here, so there is no terminal to default to.
                      UsageCase{"NoFrontEndAndNoTerminal", {}}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, SnapshotsWithoutFolderIsAUsageError) {
    TrevantRun run = runTrevant({"--headless", "--snapshots"}, "", false);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--snapshots"), std::string::npos) << run.err;
}

TEST(CommandLine, TerminalWithoutATerminalSaysWhyAndFails) {
    TrevantRun run = runTrevant({"--terminal"}, "\r3\r", false);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("trevant: "), std::string::npos);
}

TEST(CommandLine, ASnapshotFolderThatCannotBeMadeFails) {
    std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / ("trevant-blocker-" + std::to_string(getpid()));
    std::ofstream(blocker) << "a file, not a folder";
    TrevantRun run =
        runTrevant({"--headless", "--snapshots", (blocker / "snaps").string()}, "\r3\r", false);
    std::filesystem::remove(blocker);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("snapshot"), std::string::npos) << run.err;
}

// A second run into the same folder leaves only its own snapshots there: none of the first
// run's later numbers, and every file that is not a snapshot kept.
TEST(CommandLine, ASecondRunIntoTheSameFolderLeavesOnlyItsOwnSnapshots) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("trevant-rerun-" + std::to_string(getpid()));
    fs::remove_all(dir);
    auto run = [&](std::string_view keys) {
        return runTrevant({"--headless", "--snapshots", dir.string()}, keys, false);
    };
    auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    };
    ASSERT_EQ(run("\r1\r12\r5\r5\r\r3\r").status, 0);
    const std::size_t first = names().size();
    for (const char* mine : {"notes.txt", "0001.json~", "00001.png"})
        std::ofstream(dir / mine) << "kept";
    ASSERT_EQ(run("\r3\r").status, 0);
    const std::set<std::string> expected = {"0001.json", "0001.txt",   "0001.attr", "0001.png",
                                            "0002.json", "0002.txt",   "0002.attr", "0002.png",
                                            "0003.json", "0003.txt",   "0003.attr", "0003.png",
                                            "notes.txt", "0001.json~", "00001.png"};
    EXPECT_GT(first, 12u);
    EXPECT_EQ(names(), expected);
    fs::remove_all(dir);
}

TEST(CommandLine, SnapshotsAreOptional) {
    TrevantRun run = runTrevant({"--headless"}, "\r3\r", false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace trevant::testing

#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/design_command.h"
#include "app/sweep_command.h"
#include "console/decimal_text.h"
#include "design/design_rules.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;

Options parse(const std::vector<std::string>& args) {
    std::string error;
    std::optional<Options> options = parseOptions(args, error);
    EXPECT_TRUE(options.has_value()) << error;
    return options.value_or(Options{});
}

TEST(ParseOptions, NoArgumentsMeansDefaults) {
    Options o = parse({});
    EXPECT_EQ(o.frontend, FrontendChoice::Default);
    EXPECT_FALSE(o.snapshotsDir);
    EXPECT_FALSE(o.driveCDir);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
    EXPECT_FALSE(o.graphics);
}

TEST(ParseOptions, EveryOptionInAnyOrder) {
    Options o =
        parse({"--drive-c", "/c", "--snapshots", "snaps", "--headless", "--version", "--help"});
    EXPECT_EQ(o.frontend, FrontendChoice::Headless);
    EXPECT_EQ(o.snapshotsDir, "snaps");
    EXPECT_EQ(o.driveCDir, "/c");
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
}

TEST(ParseOptions, ShortHelpAndVersion) {
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"-V"}).version);
}

TEST(ParseOptions, EachGraphicsMode) {
    EXPECT_EQ(parse({"--graphics", "auto"}).graphics, TerminalGraphics::Auto);
    EXPECT_EQ(parse({"--graphics", "cells"}).graphics, TerminalGraphics::Cells);
    EXPECT_EQ(parse({"--graphics", "sixel"}).graphics, TerminalGraphics::Sixel);
    EXPECT_EQ(parse({"--terminal", "--graphics", "kitty"}).graphics, TerminalGraphics::Kitty);
}

TEST(ParseOptions, EachFrontEnd) {
    EXPECT_EQ(parse({"--terminal"}).frontend, FrontendChoice::Terminal);
    EXPECT_EQ(parse({"--window"}).frontend, FrontendChoice::Window);
    EXPECT_EQ(parse({"--headless"}).frontend, FrontendChoice::Headless);
}

struct BadCase {
    std::vector<std::string> args;
    std::string errorMentions;
};

class ParseOptionsRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParseOptionsRejects, WithAReason) {
    std::string error;
    EXPECT_FALSE(parseOptions(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(BadCommandLines, ParseOptionsRejects,
                         ::testing::Values(BadCase{{"--bogus"}, "--bogus"}, BadCase{{"-v"}, "-v"},
                                           BadCase{{"design.txt"}, "design.txt"},
                                           BadCase{{"--headless", "--window"}, "one of"},
                                           BadCase{{"--terminal", "--terminal"}, "one of"},
                                           BadCase{{"--snapshots"}, "--snapshots"},
                                           BadCase{{"--drive-c"}, "--drive-c"},
                                           BadCase{{"--snapshots", ""}, "--snapshots"},
                                           BadCase{{"--snapshots", "--headless"}, "--snapshots"},
                                           BadCase{{"--drive-c", "a", "--drive-c", "b"}, "twice"},
                                           BadCase{{"--help", "--bogus"}, "--bogus"}));

INSTANTIATE_TEST_SUITE_P(BadGraphicsModes, ParseOptionsRejects,
                         ::testing::Values(BadCase{{"--graphics"}, "--graphics"},
                                           BadCase{{"--graphics", "png"}, "auto, cells"},
                                           BadCase{{"--graphics", "Sixel"}, "--graphics"},
                                           BadCase{{"--graphics", "cells", "--graphics", "cells"},
                                                   "twice"}));

TEST(ResolveFrontend, TerminalOnlyWhenBothEndsAreTerminals) {
    EXPECT_EQ(resolveFrontend(FrontendChoice::Default, true, true), FrontendChoice::Terminal);
    EXPECT_EQ(resolveFrontend(FrontendChoice::Default, true, false), std::nullopt);
    EXPECT_EQ(resolveFrontend(FrontendChoice::Default, false, true), std::nullopt);
    EXPECT_EQ(resolveFrontend(FrontendChoice::Headless, true, true), FrontendChoice::Headless);
    EXPECT_EQ(resolveFrontend(FrontendChoice::Terminal, false, false), FrontendChoice::Terminal);
}

TEST(HelpText, NamesEveryOption) {
    std::string help = helpText();
    EXPECT_EQ(help.rfind(usageLine(), 0), 0u);
    for (const char* option : {"--terminal", "--window", "--headless", "--snapshots DIR",
                               "--drive-c DIR", "--graphics MODE", "-h, --help", "-V, --version"}) {
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
    }
}

// Every usage line, the dialogue's and each command's, is read from its option table and
// kept within 80 columns, each option once.
TEST(HelpText, UsageLinesFromTheTablesFitTheTerminal) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> usages = {
        {usageLine(), {"[--terminal | --window | --headless]", "[-h | --help]", "[--drive-c DIR]"}},
        {designHelp().substr(0, designHelp().find("\nComputes")),
         {"usage: trevant design --volts V --amps A [", "[--report FILE]", "[--simulate]"}},
        {sweepHelp().substr(0, sweepHelp().find("\nComputes")),
         {"usage: trevant sweep [--volts LIST]", "[--case-to-sink C/W]"}},
    };
    for (const auto& [usage, parts] : usages) {
        std::size_t start = 0;
        for (auto nl = usage.find('\n'); nl != std::string::npos; nl = usage.find('\n', start)) {
            EXPECT_LT(nl - start, 80u) << usage;
            start = nl + 1;
        }
        for (const std::string& part : parts)
            EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

// The help and the refusals say the limits in words; they must be the limits in force.
TEST(HelpText, StatesTheDesignRulesInForce) {
    const auto text = [](float v) { return generalText(v, 6); };
    const std::string volts = text(kLowestOutputVolts) + " to " + text(kHighestOutputVolts);
    const std::string positive = text(currentCeiling(Polarity::Positive)) + " A";
    const std::string negative = text(currentCeiling(Polarity::Negative)) + " A";
    const std::string highest = "(default: " + text(kDefaultHighestInput) + ")";
    for (const std::string& help : {designHelp(), sweepHelp()}) {
        for (const std::string& rule : {volts, positive, negative, highest}) {
            EXPECT_NE(help.find(rule), std::string::npos) << rule << " in\n" << help;
        }
    }
}

class DefaultDriveC : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("trevant-drivec-" + std::to_string(getpid()));
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DefaultDriveC, PrefersTheFolderBesideTheProgram) {
    fs::create_directories(root / "bin" / "drive-c");
    EXPECT_EQ(defaultDriveCRoot(root / "bin" / "trevant"), root / "bin" / "drive-c");
}

TEST_F(DefaultDriveC, ElseTheInstalledDataFolder) {
    EXPECT_EQ(defaultDriveCRoot(root / "bin" / "trevant"), root / "share" / "trevant" / "drive-c");
}

TEST_F(DefaultDriveC, AFileNamedDriveCBesideTheProgramDoesNotCount) {
    std::ofstream(root / "bin" / "drive-c") << "not a folder";
    EXPECT_EQ(defaultDriveCRoot(root / "bin" / "trevant"), root / "share" / "trevant" / "drive-c");
}

}  // namespace
}  // namespace trevant

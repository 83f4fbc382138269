#include "app/design_request.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "core/entry/parameter_run.h"
#include "design/compute_components.h"
#include "design/snap_targets.h"
#include "dialogue/computing_values.h"
#include "platform/host_file_no_wait.h"

namespace trevant {
namespace {

// The record `trevant design` makes of `args`, before the calculation; the refusal
// otherwise.
std::optional<RegulatorDesign> recordOf(const std::vector<std::string>& args, std::string& error) {
    DesignSettings settings;
    if (auto refused = readOptions(designOptions(), args, settings)) {
        error = *refused;
        return std::nullopt;
    }
    Result<RegulatorDesign> record = designRecord(settings);
    if (record.ok()) return record.value();
    error = record.failure().message;
    EXPECT_EQ(record.failure().kind, CommandFailure::Kind::BadCommandLine);
    return std::nullopt;
}

std::string refusalOf(const std::vector<std::string>& args) {
    std::string error;
    EXPECT_FALSE(recordOf(args, error)) << "accepted";
    return error;
}

void expectSameBits(float a, float b, const char* field) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)) << field;
}

// Every field of the two records, the floats bit for bit.
void expectSameRecord(const RegulatorDesign& a, const RegulatorDesign& b) {
    EXPECT_EQ(a.menuChoice, b.menuChoice);
    EXPECT_EQ(a.menuChoiceValue, b.menuChoiceValue);
    EXPECT_EQ(a.backToMenu, b.backToMenu);
    EXPECT_EQ(a.polarity, b.polarity);
    EXPECT_EQ(a.q1PartNumber, b.q1PartNumber);
    EXPECT_EQ(a.q2PartNumber, b.q2PartNumber);
    const std::pair<float RegulatorDesign::*, const char*> fields[] = {
        {&RegulatorDesign::outputVoltage, "outputVoltage"},
        {&RegulatorDesign::maxLoadCurrent, "maxLoadCurrent"},
        {&RegulatorDesign::tolerancePercent, "tolerancePercent"},
        {&RegulatorDesign::minInputVoltage, "minInputVoltage"},
        {&RegulatorDesign::zenerVoltage, "zenerVoltage"},
        {&RegulatorDesign::r1Target, "r1Target"},
        {&RegulatorDesign::r2Target, "r2Target"},
        {&RegulatorDesign::r3Target, "r3Target"},
        {&RegulatorDesign::r4Target, "r4Target"},
        {&RegulatorDesign::r5Target, "r5Target"},
        {&RegulatorDesign::r1Value, "r1Value"},
        {&RegulatorDesign::r2Value, "r2Value"},
        {&RegulatorDesign::r3Value, "r3Value"},
        {&RegulatorDesign::r4Value, "r4Value"},
        {&RegulatorDesign::r5Value, "r5Value"},
    };
    for (auto [field, name] : fields) expectSameBits(a.*field, b.*field, name);
}

// The same design asked of the command and typed into the dialogue: the menu choice, then
// the three answers of the parameter screen.
struct SameDesign {
    std::vector<std::string> args;
    const char* choice;
    const char* typed;
};

TEST(DesignCommand, ComputesWhatTheDialogueComputes) {
    const SameDesign table[] = {
        {{"--volts", "12", "--amps", "2", "--tolerance", "5"}, "1", "12\r2\r5\r"},
        {{"--volts", "-12", "--amps", "2", "--tolerance", "5"}, "2", "-12\r2\r5\r"},
        {{"--volts", "12", "--amps", "2", "--polarity", "negative"}, "2", "12\r2\r1\r"},
        {{"--volts", "+9", "--amps", "0.5", "--polarity", "positive"}, "1", "+9\r0.5\r1\r"},
        {{"--volts", "5", "--amps", "15", "--tolerance", "10"}, "1", "5\r15\r10\r"},
        {{"--volts", "-19", "--amps", "10", "--tolerance=1"}, "2", "-19\r10\r1\r"},
        {{"--volts", "12.5", "--amps", ".1", "--tolerance", "5.0"}, "1", "12.5\r.1\r5.0\r"},
        {{"--volts", "13.5", "--amps", "3.3", "--tolerance", "10"}, "1", "13.5\r3.3\r10\r"},
        {{"--amps=7", "--volts=-7", "--tolerance=5"}, "2", "-7\r7\r5\r"},
        {{"--volts", "16", "--amps", "0.0000001"}, "1", "16\r0.0000001\r1\r"},
    };
    const DriveC shipped(std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c", readHostFileNoWait);
    for (const SameDesign& row : table) {
        SCOPED_TRACE(row.typed);
        std::string error;
        std::optional<RegulatorDesign> command = recordOf(row.args, error);
        ASSERT_TRUE(command) << error;
        ASSERT_FALSE(computeComponents(*command, shipped));

        testing::ScriptedRun run(row.typed);
        RegulatorDesign dialogue;
        dialogue.menuChoice = row.choice;
        dialogue.menuChoiceValue = ScreenServices::parseNumber(row.choice);
        run.run([&](ScreenServices& console) {
            enterParameters(dialogue, console);
            computeOnScreen(dialogue, console, shipped);
        });
        ASSERT_FALSE(run.exit) << run.exit->message;
        expectSameRecord(*command, dialogue);
    }
}

// The edges of what a design may ask, through both ways in: the command line and the
// parameter screen. The screen takes any tolerance (all but 5 and 10 as 1 %); the command
// takes only the three it offers.
struct Boundary {
    Polarity polarity;
    const char* volts;
    const char* amps;
    const char* tolerance;
    bool screenTakes;
    bool commandTakes;
    std::string_view series;  // the resistor file the design reads, where taken
};

const Boundary kBoundaries[] = {
    {Polarity::Positive, "4.99", "1", "1", false, false, {}},
    {Polarity::Positive, "5", "1", "1", true, true, kOnePercentFile},
    {Polarity::Positive, "19", "1", "1", true, true, kOnePercentFile},
    {Polarity::Positive, "19.01", "1", "1", false, false, {}},
    {Polarity::Negative, "-4.99", "1", "1", false, false, {}},
    {Polarity::Negative, "-5", "1", "1", true, true, kOnePercentFile},
    {Polarity::Negative, "-19", "1", "1", true, true, kOnePercentFile},
    {Polarity::Negative, "-19.01", "1", "1", false, false, {}},
    {Polarity::Positive, "12", "15", "1", true, true, kOnePercentFile},
    {Polarity::Positive, "12", "15.01", "1", false, false, {}},
    {Polarity::Negative, "-12", "10", "1", true, true, kOnePercentFile},
    {Polarity::Negative, "-12", "10.01", "1", false, false, {}},
    {Polarity::Positive, "12", "1", "5", true, true, kFivePercentFile},
    {Polarity::Positive, "12", "1", "10", true, true, kTenPercentFile},
    {Polarity::Negative, "-12", "1", "7", true, false, kOnePercentFile},
    {Polarity::Positive, "12", "1", "0", true, false, kOnePercentFile},
};

TEST(DesignBoundaries, TheCommandLineAndTheParameterScreenAgree) {
    for (const Boundary& b : kBoundaries) {
        SCOPED_TRACE(std::string(b.volts) + " V, " + b.amps + " A, " + b.tolerance + " %");
        std::string error;
        const std::optional<RegulatorDesign> command =
            recordOf({"--volts", b.volts, "--amps", b.amps, "--tolerance", b.tolerance,
                      "--polarity", std::string(polarityWord(b.polarity))},
                     error);
        EXPECT_EQ(command.has_value(), b.commandTakes) << error;
        if (command) {
            EXPECT_EQ(resistorFileFor(command->tolerancePercent), b.series);
        }

        // A refused answer beeps and is asked again; the M after the three ends the screen.
        testing::ScriptedRun run(std::string(b.volts) + "\r" + b.amps + "\r" + b.tolerance +
                                 "\rM\r");
        const RegulatorDesign screen =
            testing::enterParameters(run, b.polarity == Polarity::Positive ? 1 : 2);
        EXPECT_EQ(run.frontend.bells == 0 && !screen.backToMenu, b.screenTakes);
        if (b.screenTakes) {
            EXPECT_EQ(resistorFileFor(screen.tolerancePercent), b.series);
        }
    }
}

// The default tolerance picks the series a blank answer picks.
TEST(DesignCommand, DefaultToleranceChoosesAsABlankAnswer) {
    std::string error;
    auto command = recordOf({"--volts", "17", "--amps", "1"}, error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->tolerancePercent, 1);
    EXPECT_EQ(resistorFileFor(command->tolerancePercent), resistorFileFor(0));
}

TEST(DesignCommand, PolarityFromTheSignUnlessNamed) {
    const struct {
        std::vector<std::string> args;
        const char* polarity;  // "" when refused
    } cases[] = {
        {{"--volts", "12"}, "P"},
        {{"--volts", "-12"}, "N"},
        {{"--volts", "+12"}, "P"},
        {{"--volts", "12", "--polarity", "negative"}, "N"},
        {{"--volts", "12", "--polarity", "positive"}, "P"},
        {{"--volts", "-12", "--polarity", "negative"}, "N"},
        {{"--volts", "-12", "--polarity", "positive"}, ""},
        {{"--volts", "+12", "--polarity", "negative"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--amps", "1"});
        std::string error;
        auto record = recordOf(args, error);
        SCOPED_TRACE(args[1] + (args.size() > 4 ? " " + args[3] : ""));
        if (*c.polarity == 0) {
            EXPECT_FALSE(record);
            EXPECT_EQ(error.rfind("--polarity ", 0), 0u) << error;
            EXPECT_NE(error.find("contradicts the sign of --volts"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->menuChoiceValue, *c.polarity == 'P' ? 1 : 2);
    }
}

// Each refusal is one line naming the option and what it accepts.
TEST(DesignCommand, RefusesEachBadArgumentInOneLine) {
    const std::string volts = "--volts accepts a voltage of 5 to 19 or -5 to -19, in plain decimal";
    const std::string amps =
        "--amps accepts a current above 0 and at most 15 (10 for a negative regulator), in "
        "plain decimal";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--volts", "4.99", "--amps", "1"}, volts + ", not \"4.99\""},
        {{"--volts", "19.01", "--amps", "1"}, volts + ", not \"19.01\""},
        {{"--volts", "12V", "--amps", "1"}, volts + ", not \"12V\""},
        {{"--volts", "1e1", "--amps", "1"}, volts + ", not \"1e1\""},
        {{"--volts", " 12", "--amps", "1"}, volts + ", not \" 12\""},
        {{"--volts", "&HC", "--amps", "1"}, volts + ", not \"&HC\""},
        {{"--volts", "", "--amps", "1"}, volts + ", not \"\""},
        {{"--volts", "-", "--amps", "1"}, volts + ", not \"-\""},
        {{"--volts", "1.2.3", "--amps", "1"}, volts + ", not \"1.2.3\""},
        {{"--volts=nan", "--amps", "1"}, volts + ", not \"nan\""},
        {{"--volts", "12", "--amps", "0"}, amps + ", not \"0\""},
        {{"--volts", "12", "--amps", "-1"}, amps + ", not \"-1\""},
        {{"--volts", "12", "--amps", "15.5"}, amps + ", not \"15.5\""},
        {{"--volts", "-12", "--amps", "10.5"},
         "--amps accepts a current above 0 and at most 10 for a negative regulator, not "
         "\"10.5\""},
        {{"--volts", "12", "--amps", "1", "--tolerance", "2"},
         "--tolerance accepts 1, 5 or 10, not \"2\""},
        {{"--volts", "12", "--amps", "1", "--tolerance", "0"},
         "--tolerance accepts 1, 5 or 10, not \"0\""},
        {{"--volts", "12", "--amps", "1", "--polarity", "P"},
         "--polarity accepts positive or negative, not \"P\""},
        {{"--volts", "12", "--amps", "1", "--format", "xml"},
         "--format accepts text, json, csv, spice or bom, not \"xml\""},
        {{"--volts", "12", "--amps", "1", "--simulate", "--format", "spice"},
         "--simulate reports in text, json or csv, not spice (--netlist writes the netlist)"},
        {{"--volts", "12", "--amps", "1", "--vin-max", "0"},
         "--vin-max accepts a voltage above 0 and at most 100, in plain decimal, not \"0\""},
        {{"--volts", "12", "--amps", "1", "--vin-max", "-22"},
         "--vin-max accepts a voltage above 0 and at most 100, in plain decimal, not \"-22\""},
        {{"--volts", "12", "--amps", "1", "--netlist", ""},
         "--netlist accepts a file name, not \"\""},
        {{"--volts", "12", "--amps", "1", "--simulate=yes"}, "--simulate takes no value"},
        {{"--volts", "12", "--amps", "1", "--monte-carlo", "0"},
         "--monte-carlo accepts a whole number of builds, 1 to 1000000, not \"0\""},
        {{"--volts", "12", "--amps", "1", "--monte-carlo", "1e4"},
         "--monte-carlo accepts a whole number of builds, 1 to 1000000, not \"1e4\""},
        {{"--volts", "12", "--amps", "1", "--monte-carlo", "1000001"},
         "--monte-carlo accepts a whole number of builds, 1 to 1000000, not \"1000001\""},
        {{"--volts", "12", "--amps", "1", "--monte-carlo", "10", "--format", "csv"},
         "--monte-carlo shows in --format text or json, or in --report; not in csv, spice, "
         "bom or the simulation's json"},
        {{"--volts", "12", "--amps"},
         "--amps needs a current above 0 and at most 15 (10 for a negative regulator), in "
         "plain decimal"},
        {{"--volts", "12", "--volts", "13", "--amps", "1"}, "--volts given twice"},
        {{"--volts", "12", "--amps", "1", "--voltage", "3"}, "unknown option --voltage"},
        {{"--volts", "12", "--amps", "1", "12"}, "unexpected argument 12"},
        {{"--volts", "12", "--amps", "1", "--help=yes"}, "--help takes no value"},
        {{"--volts", "12", "--amps", "1", "--png", "--format", "json"},
         "--png accepts a file name, not \"--format\""},
        {{"--volts", "12", "--amps", "1", "--png="}, "--png accepts a file name, not \"\""},
        {{"--volts", "12", "--amps", "1", "--report", "--simulate"},
         "--report accepts a file name, not \"--simulate\""},
        {{"--volts", "12", "--amps", "1", "--netlist", "--report", "r.html"},
         "--netlist accepts a file name, not \"--report\""},
        {{"--volts", "12", "--amps", "1", "--drive-c", "--png", "x.png"},
         "--drive-c accepts a folder, not \"--png\""},
        {{"--amps", "1"}, "--volts is needed: a voltage of 5 to 19 or -5 to -19"},
        {{"--volts", "12"},
         "--amps is needed: a current above 0 and at most 15 (10 for a negative regulator)"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusalOf(c.args), c.message);
}

}  // namespace
}  // namespace trevant

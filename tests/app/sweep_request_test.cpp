#include "app/sweep_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevant {
namespace {

std::optional<std::vector<RegulatorDesign>> gridOf(const std::vector<std::string>& args,
                                                   std::string& error) {
    SweepSettings settings;
    if (auto refused = readOptions(sweepOptions(), args, settings)) {
        error = *refused;
        return std::nullopt;
    }
    Result<std::vector<RegulatorDesign>> grid = sweepRecords(settings);
    if (grid.ok()) return grid.value();
    error = grid.failure().message;
    EXPECT_EQ(grid.failure().kind, CommandFailure::Kind::BadCommandLine);
    return std::nullopt;
}

// Each design as "volts/amps/tolerance".
std::vector<std::string> namesOf(const std::vector<RegulatorDesign>& designs) {
    std::vector<std::string> names;
    for (const RegulatorDesign& d : designs) {
        names.push_back(std::to_string(int(d.outputVoltage)) + "/" +
                        std::to_string(d.maxLoadCurrent).substr(0, 3) + "/" +
                        std::to_string(int(d.tolerancePercent)));
    }
    return names;
}

TEST(SweepGrid, DefaultIsNinetyDesignsPositiveFirst) {
    std::string error;
    auto designs = gridOf({}, error);
    ASSERT_TRUE(designs) << error;
    ASSERT_EQ(designs->size(), 90u);
    auto names = namesOf(*designs);
    EXPECT_EQ(names[0], "5/1.0/1");
    EXPECT_EQ(names[1], "5/1.0/5");
    EXPECT_EQ(names[2], "5/1.0/10");
    EXPECT_EQ(names[44], "19/1.0/10");
    EXPECT_EQ(names[45], "-5/1.0/1");  // a negative design as the parameter screen asks it
    EXPECT_EQ(names[89], "-19/1.0/10");
    EXPECT_EQ((*designs)[0].menuChoiceValue, 1);
    EXPECT_EQ((*designs)[45].menuChoiceValue, 2);
}

TEST(SweepGrid, ListsAndRanges) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> names;
    } cases[] = {
        {{"--volts", "12", "--tolerance", "5", "--polarity", "positive"}, {"12/1.0/5"}},
        {{"--volts", "5..7", "--tolerance", "1", "--polarity", "negative", "--amps", "2.5"},
         {"-5/2.5/1", "-6/2.5/1", "-7/2.5/1"}},
        {{"--volts", "19,5..6", "--tolerance", "10,1", "--polarity", "positive"},
         {"19/1.0/10", "19/1.0/1", "5/1.0/10", "5/1.0/1", "6/1.0/10", "6/1.0/1"}},
        {{"--volts", "9..9", "--tolerance", "5"}, {"9/1.0/5", "-9/1.0/5"}},
        {{"--volts=15", "--tolerance=5", "--amps=15", "--polarity=positive"}, {"15/15./5"}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto designs = gridOf(c.args, error);
        ASSERT_TRUE(designs) << error;
        EXPECT_EQ(namesOf(*designs), c.names) << c.args[1];
    }
}

TEST(SweepGrid, RefusesEachBadArgumentInOneLine) {
    const std::string volts =
        "--volts accepts voltages of 5 to 19 as a list (5,12,15) or a range of whole volts "
        "(5..19)";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--volts", "4"}, volts + ", not \"4\""},
        {{"--volts", "-12"}, volts + ", not \"-12\""},
        {{"--volts", "5,,6"}, volts + ", not \"5,,6\""},
        {{"--volts", "7..5"}, volts + ", not \"7..5\""},
        {{"--volts", "5..20"}, volts + ", not \"5..20\""},
        {{"--volts", "5.5..7"}, volts + ", not \"5.5..7\""},
        {{"--volts", "5...7"}, volts + ", not \"5...7\""},
        {{"--volts", ""}, volts + ", not \"\""},
        {{"--tolerance", "1,2"}, "--tolerance accepts a list of 1, 5 and 10, not \"1,2\""},
        {{"--amps", "0"},
         "--amps accepts a current above 0 and at most 15, in plain decimal, "
         "not \"0\""},
        {{"--amps", "12"},
         "--amps accepts a current above 0 and at most 10 where negative designs are swept, "
         "not \"12\""},
        {{"--format", "text"}, "--format accepts csv or json, not \"text\""},
        {{"--polarity", "both"}, "--polarity accepts positive or negative, not \"both\""},
        {{"--png", "x.png"}, "unknown option --png"},
        {{"--drive-c", "--format", "json"}, "--drive-c accepts a folder, not \"--format\""},
        {{"--vin-max", "0"},
         "--vin-max accepts a voltage above 0 and at most 100, in plain decimal, not \"0\""},
        {{"--ambient", "130"},
         "--ambient accepts a temperature of -55 to 125, in plain decimal, not \"130\""},
        {{"--ambient", "100", "--tj-max", "100"},
         "--tj-max must be above --ambient: no junction can stay below the air around it"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(gridOf(c.args, error)) << c.args[1];
        EXPECT_EQ(error, c.message);
    }
}

// The review's assumptions as given, for every design of the grid; the defaults otherwise.
TEST(SweepGrid, AssumptionsAsGiven) {
    SweepSettings settings;
    ASSERT_FALSE(readOptions(sweepOptions(), {}, settings));
    EXPECT_EQ(settings.assumptions.vinMax, ReviewAssumptions{}.vinMax);
    ASSERT_FALSE(readOptions(
        sweepOptions(),
        {"--vin-max", "30", "--ambient", "25", "--tj-max", "125", "--case-to-sink=0.5"}, settings));
    EXPECT_EQ(settings.assumptions.vinMax, 30);
    EXPECT_EQ(settings.assumptions.ambient, 25);
    EXPECT_EQ(settings.assumptions.tjMax, 125);
    EXPECT_EQ(settings.assumptions.caseToSink, 0.5);
}

}  // namespace
}  // namespace trevant

// Which answers each step of the parameter screen accepts, and what it stores.
#include <gtest/gtest.h>

#include <string>

#include "entry/parameter_run.h"

namespace {

using trevant::RegulatorDesign;
using trevant::testing::enterParameters;
using trevant::testing::ScriptedRun;

struct StepCase {
    const char* answer;
    double choice;
    bool accepted;
    float stored;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    return os << "answer \"" << c.answer << "\" for choice " << c.choice;
}

// Where the next line read after the answer waits: the next step's field when the answer
// was taken, the same field again when it was not.
void expectNextRead(const ScriptedRun& s, bool accepted, int sameRow, int sameCol, int nextRow,
                    int nextCol) {
    ASSERT_GE(s.waits.size(), 2u);
    const trevant::Screen& next = s.waits.back().screen;
    EXPECT_EQ(next.cursorRow, accepted ? nextRow : sameRow);
    EXPECT_EQ(next.cursorCol, accepted ? nextCol : sameCol);
    EXPECT_EQ(s.frontend.bells, accepted ? 0 : 1);
}

class VoltageStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(VoltageStep, ChecksTheMagnitudeOfTheStoredSingle) {
    const StepCase& c = GetParam();
    // The M after the answer leaves at once, from whichever step asks next.
    ScriptedRun s(std::string(c.answer) + "\nM\n");
    const RegulatorDesign design = enterParameters(s, c.choice);
    expectNextRead(s, c.accepted, 7, 44, 10, 59);
    EXPECT_EQ(design.outputVoltage, c.stored);
    EXPECT_EQ(design.maxLoadCurrent, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, VoltageStep,
    ::testing::Values(StepCase{"5", 1, true, 5}, StepCase{"19", 1, true, 19},
                      StepCase{"5", 2, true, 5}, StepCase{"19", 2, true, 19},
                      StepCase{"4.99", 1, false, 4.99f}, StepCase{"19.5", 2, false, 19.5f},
                      StepCase{"-5", 1, true, -5}, StepCase{"-19", 1, true, -19},
                      StepCase{"-5", 2, true, -5}, StepCase{"-19", 2, true, -19},
                      StepCase{"-4.99", 2, false, -4.99f}, StepCase{"-12", 1, true, -12},
                      StepCase{"12", 2, true, 12},
                      // Judged after rounding to single precision.
                      StepCase{"4.9999999999", 1, true, 5}, StepCase{"19.0000001", 1, true, 19},
                      StepCase{"4.9999997", 1, false, 4.9999997f},
                      // The parse takes the leading number and ignores the rest.
                      StepCase{"12V", 1, true, 12}, StepCase{"", 1, false, 0},
                      StepCase{"volts", 2, false, 0},
                      // Beyond single precision: stored as 0, so never an infinity in the record.
                      StepCase{"1E39", 1, false, 0}, StepCase{"-1E39", 2, false, 0},
                      StepCase{"1D400", 1, false, 0}));

class CurrentStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CurrentStep, TakesAboveZeroUpToTheCeilingOfThePolarity) {
    const StepCase& c = GetParam();
    ScriptedRun s(std::string("12\n") + c.answer + "\nM\n");
    const RegulatorDesign design = enterParameters(s, c.choice);
    expectNextRead(s, c.accepted, 10, 59, 13, 52);
    EXPECT_EQ(design.outputVoltage, 12.0f);
    EXPECT_EQ(design.maxLoadCurrent, c.stored);
    EXPECT_EQ(design.tolerancePercent, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CurrentStep,
    ::testing::Values(StepCase{"0", 1, false, 0}, StepCase{"-1", 1, false, -1},
                      StepCase{"-1", 2, false, -1}, StepCase{"", 2, false, 0},
                      StepCase{"0.001", 1, true, 0.001f}, StepCase{"0.001", 2, true, 0.001f},
                      StepCase{"15", 1, true, 15}, StepCase{"15.01", 1, false, 15.01f},
                      StepCase{"10", 2, true, 10}, StepCase{"10.5", 2, false, 10.5f},
                      StepCase{"15", 2, false, 15}, StepCase{"5A", 2, true, 5},
                      StepCase{"1E39", 1, false, 0}, StepCase{"1E39", 2, false, 0}));

struct ToleranceCase {
    const char* answer;
    float stored;
};

class ToleranceStep : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(ToleranceStep, StoresAnyValueWithoutABeep) {
    ScriptedRun s(std::string("12\n5\n") + GetParam().answer + "\n");
    const RegulatorDesign design = enterParameters(s, 1);
    EXPECT_EQ(s.waits.size(), 3u);
    EXPECT_EQ(s.frontend.bells, 0);
    EXPECT_TRUE(s.frontend.keys.empty());
    EXPECT_FALSE(design.backToMenu);
    EXPECT_EQ(design.outputVoltage, 12.0f);
    EXPECT_EQ(design.maxLoadCurrent, 5.0f);
    EXPECT_EQ(design.tolerancePercent, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Answers, ToleranceStep,
                         ::testing::Values(ToleranceCase{"2", 2}, ToleranceCase{"abc", 0},
                                           ToleranceCase{"", 0}, ToleranceCase{"5", 5},
                                           ToleranceCase{"10", 10}, ToleranceCase{"-5", -5},
                                           ToleranceCase{"3E38", 3e38f},
                                           // Counts as no number, hence the 1 % default.
                                           ToleranceCase{"1E39", 0}, ToleranceCase{"-1E39", 0}));

struct MainMenuCase {
    int prompt;  // 0 voltage, 1 current, 2 tolerance
    const char* answer;
};

std::ostream& operator<<(std::ostream& os, const MainMenuCase& c) {
    return os << "\"" << c.answer << "\" at prompt " << c.prompt;
}

class MainMenuAnswer : public ::testing::TestWithParam<MainMenuCase> {};

TEST_P(MainMenuAnswer, RaisesTheFlagAndKeepsTheEarlierAnswers) {
    const MainMenuCase& c = GetParam();
    const std::string before[] = {"", "12\n", "12\n5\n"};
    // Keys left after the M show that nothing more was asked.
    ScriptedRun s(before[c.prompt] + c.answer + "\n7\n");
    const RegulatorDesign design = enterParameters(s, 2);
    EXPECT_TRUE(design.backToMenu);
    EXPECT_EQ(s.waits.size(), static_cast<std::size_t>(c.prompt + 1));
    EXPECT_FALSE(s.frontend.keys.empty());
    EXPECT_EQ(s.frontend.bells, 0);
    EXPECT_EQ(design.outputVoltage, c.prompt > 0 ? 12.0f : 0.0f);
    EXPECT_EQ(design.maxLoadCurrent, c.prompt > 1 ? 5.0f : 0.0f);
    EXPECT_EQ(design.tolerancePercent, 0.0f);
    EXPECT_EQ(design.polarity, trevant::Polarity::None);
}

INSTANTIATE_TEST_SUITE_P(AtEveryPrompt, MainMenuAnswer,
                         ::testing::Values(MainMenuCase{0, "M"}, MainMenuCase{0, "m"},
                                           MainMenuCase{0, " Main"}, MainMenuCase{1, "M"},
                                           MainMenuCase{1, "m"}, MainMenuCase{1, " Main"},
                                           MainMenuCase{2, "M"}, MainMenuCase{2, "m"},
                                           MainMenuCase{2, " Main"}, MainMenuCase{2, "mx"}));

TEST(MainMenuAnswerAfterARejection, LeavesAtOnce) {
    ScriptedRun s("12\n20\nm\n");
    const RegulatorDesign design = enterParameters(s, 1);
    EXPECT_TRUE(design.backToMenu);
    EXPECT_EQ(s.frontend.bells, 1);
    EXPECT_EQ(design.outputVoltage, 12.0f);
}

}  // namespace

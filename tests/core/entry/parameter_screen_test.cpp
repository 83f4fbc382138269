// The parameter screen as it stands at each line read, cell by cell, for both polarities.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "entry/parameter_run.h"

namespace {

using trevant::RegulatorDesign;
using trevant::Screen;
using trevant::testing::enterParameters;
using trevant::testing::rowAttr;
using trevant::testing::rowText;
using trevant::testing::ScriptedRun;

constexpr std::string_view kWhiteOnBlue = "1F";
constexpr std::string_view kBlackOnGrey = "70";

// The 25 rows as they should read: text and "BF" attribute pairs.
class ExpectedScreen {
public:
    ExpectedScreen() {
        text_.fill(std::string(80, ' '));
        attr_.fill(repeat("30", 80));  // black on cyan
    }

    ExpectedScreen& put(int row, int col, std::string_view text, std::string_view attr) {
        text_[row - 1].replace(col - 1, text.size(), text);
        attr_[row - 1].replace(2 * (col - 1), 2 * text.size(), repeat(attr, text.size()));
        return *this;
    }
    // A 51-column line of the form from column 16.
    ExpectedScreen& formLine(int row, std::string_view text, std::string_view attr) {
        std::string line(text);
        line.resize(51, ' ');
        return put(row, 16, line, attr);
    }

    void expectMatches(const Screen& s) const {
        ASSERT_EQ(s.mode, trevant::ScreenMode::Text);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(rowText(s, row), text_[row - 1]) << "text of row " << row;
            EXPECT_EQ(rowAttr(s, row), attr_[row - 1]) << "colours of row " << row;
        }
    }

private:
    static std::string repeat(std::string_view s, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += s;
        return out;
    }

    std::array<std::string, 25> text_;
    std::array<std::string, 25> attr_;
};

struct Polarity {
    double choice;
    const char* heading;
    const char* voltageHint;
    const char* currentHint;
    const char* rejectedCurrent;
};

std::ostream& operator<<(std::ostream& os, const Polarity& p) {
    return os << "choice " << p.choice;
}

const Polarity kPositive{1, "                POSITIVE REGULATION                ",
                         " (Select from 5 to 19 volts.)",
                         " (15 amps is the maximum for these designs.)", "15.01"};
const Polarity kNegative{2, "                NEGITIVE REGULATION                ",
                         " (Select from -5 to -19 volts.)",
                         " (10 amps is the maximum for these designs.)", "10.5"};

ExpectedScreen voltageStep(const Polarity& p) {
    ExpectedScreen e;
    e.put(1, 1, std::string(31, ' ') + "ZELVORA - TREVANT" + std::string(32, ' '), kWhiteOnBlue)
        .put(24, 1, std::string(80, ' '), kWhiteOnBlue)
        .put(25, 1,
             "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ",
             kWhiteOnBlue)
        .put(5, 16, p.heading, kWhiteOnBlue)
        .formLine(6, "", kBlackOnGrey)
        .formLine(7, " Regulated output voltage=", kBlackOnGrey)
        .formLine(8, p.voltageHint, kBlackOnGrey)
        .formLine(9, "", kBlackOnGrey)
        .put(7, 43, "    ", kWhiteOnBlue);
    return e;
}

ExpectedScreen currentStep(const Polarity& p, std::string_view voltage) {
    ExpectedScreen e = voltageStep(p);
    e.put(7, 44, voltage, kWhiteOnBlue)
        .formLine(10, " Maximum expected load current (in amps)=", kBlackOnGrey)
        .formLine(11, p.currentHint, kBlackOnGrey)
        .formLine(12, "", kBlackOnGrey)
        .put(10, 58, "       ", kWhiteOnBlue);
    return e;
}

ExpectedScreen toleranceStep(const Polarity& p, std::string_view voltage,
                             std::string_view current) {
    ExpectedScreen e = currentStep(p, voltage);
    e.put(10, 59, current, kWhiteOnBlue)
        .formLine(13, " Resistor tolerance (1, 5, or 10)=", kBlackOnGrey)
        .formLine(14, " On <ENTER> and computer defualts to 1%.", kBlackOnGrey)
        .formLine(15, "", kBlackOnGrey)
        .put(13, 51, "    ", kWhiteOnBlue);
    return e;
}

// The screen at one wait of the run: what it shows, where the cursor waits and how many
// beeps have sounded by then.
struct AtWait {
    const char* what;
    std::size_t wait;
    ExpectedScreen screen;
    int row, col;
    unsigned beeps;
};

void expectWaits(const ScriptedRun& s, const std::vector<AtWait>& expected) {
    for (const AtWait& w : expected) {
        SCOPED_TRACE(w.what);
        const Screen& shown = s.at(w.wait);
        w.screen.expectMatches(shown);
        EXPECT_EQ(shown.cursorRow, w.row);
        EXPECT_EQ(shown.cursorCol, w.col);
        EXPECT_EQ(shown.beeps, w.beeps);
    }
}

class ParameterScreen : public ::testing::TestWithParam<Polarity> {};

TEST_P(ParameterScreen, DrawsEachStepBelowTheAnswersBefore) {
    const Polarity& p = GetParam();
    ScriptedRun s("12\n5\n10\n");
    enterParameters(s, p.choice);
    ASSERT_EQ(s.waits.size(), 3u);
    expectWaits(s, {{"voltage step", 0, voltageStep(p), 7, 44, 0},
                    {"current step", 1, currentStep(p, "12"), 10, 59, 0},
                    {"tolerance step", 2, toleranceStep(p, "12", "5"), 13, 52, 0}});
    {
        SCOPED_TRACE("screen left as it stands");
        ExpectedScreen done = toleranceStep(p, "12", "5");
        done.put(13, 52, "10", kWhiteOnBlue);
        done.expectMatches(s.screen());
    }
}

TEST_P(ParameterScreen, RedrawsOnlyTheRejectedStep) {
    const Polarity& p = GetParam();
    // Rejected answers longer than their fields, reaching column 66: the redraw covers them.
    const std::string typed =
        std::string("19.50000000000000000000\n-7.5\n") + p.rejectedCurrent + "000\n2.5\nM\n";
    ScriptedRun s(typed);
    const RegulatorDesign design = enterParameters(s, p.choice);
    ASSERT_EQ(s.waits.size(), 5u);
    expectWaits(s, {{"after a rejected voltage: no current rows yet", 1, voltageStep(p), 7, 44, 1},
                    {"after a rejected current: the voltage still shows", 3, currentStep(p, "-7.5"),
                     10, 59, 2},
                    {"tolerance step", 4, toleranceStep(p, "-7.5", "2.5"), 13, 52, 2}});
    EXPECT_EQ(s.frontend.bells, 2);
    EXPECT_EQ(design.outputVoltage, -7.5f);
    EXPECT_EQ(design.maxLoadCurrent, 2.5f);
    EXPECT_TRUE(design.backToMenu);
}

INSTANTIATE_TEST_SUITE_P(BothPolarities, ParameterScreen, ::testing::Values(kPositive, kNegative),
                         [](const auto& info) {
                             return info.param.choice == 1 ? "Positive" : "Negative";
                         });

}  // namespace

#include "results/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
    float value;
    const char* text;
};

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, WritesTheNumberText) {
    EXPECT_EQ(trevant::formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    FixedForm, FormatNumberTest,
    ::testing::Values(NumberCase{0.0f, " 0 "}, NumberCase{-0.0f, " 0 "}, NumberCase{12.0f, " 12 "},
                      NumberCase{-12.0f, "-12 "}, NumberCase{0.5f, " .5 "},
                      NumberCase{-0.5f, "-.5 "}, NumberCase{7.5f, " 7.5 "},
                      NumberCase{4700.0f, " 4700 "}, NumberCase{22.1f, " 22.1 "},
                      NumberCase{0.005f, " .005 "}, NumberCase{0.001f, " .001 "},
                      NumberCase{1e-7f, " .0000001 "}, NumberCase{9999999.0f, " 9999999 "},
                      NumberCase{12.5f, " 12.5 "}, NumberCase{6.5f, " 6.5 "},
                      NumberCase{0.1f, " .1 "}, NumberCase{1.0f / 3.0f, " .3333333 "},
                      NumberCase{2.0f / 3.0f, " .6666667 "}));

INSTANTIATE_TEST_SUITE_P(
    SevenDigitRounding, FormatNumberTest,
    ::testing::Values(
        // Halves go away from zero, judged on the single's exact value.
        NumberCase{1234567.5f, " 1234568 "}, NumberCase{-1234567.5f, "-1234568 "},
        NumberCase{1234568.5f, " 1234569 "},
        // 0.99900007... : the eighth digit 7 raises the seventh.
        NumberCase{static_cast<float>(999.0 * static_cast<double>(0.001f)), " .9990001 "},
        // A carry through every digit adds one to the exponent and leaves the fixed form.
        NumberCase{9999999.5f, " 1E+07 "},
        // 0.0999999925: seven nines end at 1E-8, past the fixed form's last place.
        NumberCase{0x1.99999ap-4f - 0x1p-27f, " 9.999999E-02 "},
        // Whole numbers, halves and thirds, whose 9th to 17th digits are zeros or not.
        NumberCase{123456789.0f, " 1.234568E+08 "}, NumberCase{16777216.0f, " 1.677722E+07 "},
        NumberCase{0.1234567f, " .1234567 "}, NumberCase{1234567.25f, " 1234567 "},
        NumberCase{1e18f, " 1E+18 "}, NumberCase{0x1.fffffep+63f, " 1.844674E+19 "}));

INSTANTIATE_TEST_SUITE_P(
    ExponentForm, FormatNumberTest,
    ::testing::Values(NumberCase{10000000.0f, " 1E+07 "}, NumberCase{-10000000.0f, "-1E+07 "},
                      NumberCase{22100000.0f, " 2.21E+07 "}, NumberCase{1.5e-7f, " 1.5E-07 "},
                      NumberCase{1.25e-6f, " 1.25E-06 "}, NumberCase{1e-8f, " 1E-08 "},
                      NumberCase{12345678.0f, " 1.234568E+07 "}, NumberCase{1e20f, " 1E+20 "},
                      NumberCase{std::numeric_limits<float>::max(), " 3.402823E+38 "},
                      NumberCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "}));

}  // namespace

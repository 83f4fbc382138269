#include "console/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "console/screen_services.h"

namespace trevant {
namespace {

struct ParseCase {
    const char* text;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseNumberTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTable, GivesTheLeadingNumber) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ScreenServices::parseNumber(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseNumberTable,
    ::testing::Values(ParseCase{"1", 1}, ParseCase{"1E0", 1}, ParseCase{"+1", 1},
                      ParseCase{"01", 1}, ParseCase{"1.0", 1}, ParseCase{" 1", 1},
                      ParseCase{"1.5", 1.5}, ParseCase{"3.0", 3}, ParseCase{"-1", -1},
                      ParseCase{"12V", 12}, ParseCase{"1x", 1}, ParseCase{"2abc", 2},
                      ParseCase{"4.9999999999", 4.9999999999}, ParseCase{"0.1", 0.1},
                      ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{"1.2.3", 1.2},
                      ParseCase{"1#", 1}, ParseCase{"7%", 7}));

INSTANTIATE_TEST_SUITE_P(BlanksAnywhere, ParseNumberTable,
                         ::testing::Values(ParseCase{"1 2", 12}, ParseCase{"\t1\t2 ", 12},
                                           ParseCase{"- 1 . 5", -1.5}, ParseCase{"1 E 2", 100},
                                           ParseCase{"1,2", 1}));

INSTANTIATE_TEST_SUITE_P(Exponent, ParseNumberTable,
                         ::testing::Values(ParseCase{"1D2", 100}, ParseCase{"1d2", 100},
                                           ParseCase{"1e2", 100}, ParseCase{"-.5E1", -5},
                                           ParseCase{"25E-1", 2.5}, ParseCase{"1E+2", 100},
                                           ParseCase{"1E", 1}, ParseCase{"1E+", 1},
                                           ParseCase{"1Ex", 1}, ParseCase{"1.5E1.5", 15}));

INSTANTIATE_TEST_SUITE_P(NoDigits, ParseNumberTable,
                         ::testing::Values(ParseCase{"", 0}, ParseCase{"   ", 0},
                                           ParseCase{"x1", 0}, ParseCase{".", 0}, ParseCase{"-", 0},
                                           ParseCase{"+.E5", 0}, ParseCase{"E5", 0},
                                           ParseCase{"M", 0}));

INSTANTIATE_TEST_SUITE_P(HexAndOctal, ParseNumberTable,
                         ::testing::Values(ParseCase{"&HFF", 255}, ParseCase{"&hff", 255},
                                           ParseCase{"&H", 0}, ParseCase{"&O17", 15},
                                           ParseCase{"&o17", 15}, ParseCase{"&17", 15},
                                           ParseCase{"&", 0}, ParseCase{"&18", 1},
                                           ParseCase{"&HFFFF", 65535}, ParseCase{"& H 1 0", 16},
                                           ParseCase{"&HG", 0}, ParseCase{"-&H10", 0}));

TEST(ParseNumber, RoundsDecimalsCorrectly) {
    // Hand-accumulated digits drift by an ulp on values like these.
    EXPECT_EQ(parseNumber("0.3"), 0.3);
    EXPECT_EQ(parseNumber("123456789.123456789"), 123456789.123456789);
    EXPECT_EQ(parseNumber("2.2250738585072014E-308"), 2.2250738585072014E-308);
    EXPECT_EQ(parseNumber("0.000000000000000000000000000001"), 1e-30);
    EXPECT_EQ(parseNumber(std::string(400, '0') + "15"), 15);
}

TEST(ParseNumber, BeyondTheDoubleRangeGivesTheLargestDouble) {
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(parseNumber("1E400"), largest);
    EXPECT_EQ(parseNumber("-1E400"), -largest);
    EXPECT_EQ(parseNumber("1E99999999999999999999"), largest);
    EXPECT_EQ(parseNumber("1" + std::string(400, '0')), largest);
    // Hexadecimal and octal digits enough to pass 2^1024.
    EXPECT_EQ(parseNumber("&H" + std::string(300, 'F')), largest);
    EXPECT_EQ(parseNumber("&O" + std::string(400, '7')), largest);
    EXPECT_EQ(parseNumber("&" + std::string(400, '7')), largest);
}

TEST(ParseNumber, BelowTheDoubleRangeGivesZero) {
    EXPECT_EQ(parseNumber("1E-400"), 0);
    EXPECT_FALSE(std::signbit(parseNumber("-1E-400")));
    EXPECT_EQ(parseNumber("0.0000001E-99999999999999"), 0);
    EXPECT_FALSE(std::signbit(parseNumber("-0")));
}

TEST(ParseNumber, SurvivesArbitraryBytes) {
    // A fixed-seed walk over awkward characters: any text gives a finite number.
    const std::string alphabet = "0123456789.+-eEdD&hHoO \t,\"x\xff";
    unsigned state = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(state % 24);
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text.push_back(alphabet[(state >> 16) % alphabet.size()]);
        }
        EXPECT_TRUE(std::isfinite(parseNumber(text))) << text;
    }
}

}  // namespace
}  // namespace trevant

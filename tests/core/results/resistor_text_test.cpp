#include "results/resistor_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "results/number_format.h"

namespace {

struct ResistorCase {
    float ohms;
    const char* text;  // number text and letter, without the ohm sign
};

class ScaleResistorTest : public ::testing::TestWithParam<ResistorCase> {};

TEST_P(ScaleResistorTest, ScalesAtTheSingleThresholds) {
    const trevant::ResistorScale scale = trevant::scaleResistor(GetParam().ohms);
    EXPECT_EQ(trevant::formatNumber(scale.shown) + std::string(scale.letter), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ScaleResistorTest,
    ::testing::Values(ResistorCase{120.0f, " 120 "},
                      ResistorCase{std::nextafter(999.0f, 0.0f), " 998.9999 "},
                      ResistorCase{999.0f, " .9990001 K"}, ResistorCase{1000.0f, " 1 K"},
                      ResistorCase{4700.0f, " 4.7 K"}, ResistorCase{150000.0f, " 150 K"},
                      ResistorCase{999999.0f, " 999.999 K"}, ResistorCase{1000000.0f, " 1 M"},
                      ResistorCase{2200000.0f, " 2.2 M"},
                      ResistorCase{std::nextafter(22100000.0f, 0.0f), " 22.1 M"},
                      ResistorCase{22100000.0f, " 2.21E+07 "},
                      ResistorCase{47000000.0f, " 4.7E+07 "}, ResistorCase{0.0f, " 0 "}));

}  // namespace

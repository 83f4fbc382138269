// The portable decimal texts must equal the C++ library's, character for character and
// bit for bit: the browser build uses them in place of <charconv>.
#include "console/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace trevant {
namespace {

constexpr int kSamples = 20000;

double fromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Finite doubles spread over every exponent, the floats the design stores, and the
// awkward ones: zero, the smallest subnormal, the largest double, exact halves.
std::vector<double> sampleValues() {
    std::mt19937_64 random(20261223);
    std::vector<double> values = {0.0,  5e-324,    std::numeric_limits<double>::max(),
                                  0.5,  9999999.5, 0.000012345675,
                                  1e22, 1e23,      std::numeric_limits<float>::max()};
    // Every power of two, whose values below lie twice as close as those above, and short
    // decimals, whose shortest digits end early, whose longer texts stop half-way and whose
    // fixed forms are halves.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        values.push_back(std::ldexp(1.0, exponent));
        values.push_back(std::nextafter(std::ldexp(1.0, exponent), 0.0));
    }
    for (int units = 1; units <= 2000; ++units) {
        for (double scale : {1.0, 10.0, 1000.0, 1e6, 1e-3, 1e-9}) values.push_back(units / scale);
        values.push_back(units + 0.5);
        values.push_back(units * 0.000025);
        values.push_back(units * 0.0005);
    }
    const std::size_t enough = values.size() + kSamples;
    while (values.size() < enough) {
        const double d = fromBits(random());
        if (std::isfinite(d)) values.push_back(std::fabs(d));
        std::uint32_t floatBits = static_cast<std::uint32_t>(random());
        float f = 0;
        std::memcpy(&f, &floatBits, sizeof f);
        if (std::isfinite(f)) values.push_back(std::fabs(static_cast<double>(f)));
    }
    return values;
}

TEST(DecimalText, PortableFormsMatchTheLibrary) {
    for (double value : sampleValues()) {
        for (int precision : {0, 6, 16, 120}) {
            ASSERT_EQ(portable::scientificText(value, precision), scientificText(value, precision))
                << value << " at " << precision;
        }
        for (int precision : {1, 7, 17}) {
            ASSERT_EQ(portable::generalText(value, precision), generalText(value, precision))
                << value << " at " << precision;
        }
        for (int places : {0, 2, 3}) {
            for (double signedValue : {value, -value}) {
                ASSERT_EQ(portable::fixedText(signedValue, places), fixedText(signedValue, places))
                    << signedValue << " at " << places;
            }
        }
    }
}

// Every decimal text the number parser builds: a run of digits with a point shifted into
// an exponent, so both ends of the range and long mantissas.
std::vector<std::string> sampleTexts() {
    std::mt19937_64 random(7);
    std::vector<std::string> texts = {"0",
                                      "000",
                                      "0e999999",
                                      "1e-400",
                                      "2e-324",
                                      "3e-324",
                                      "4e-324",
                                      "1e-320",
                                      "1e400",
                                      "1.7976931348623157e308",
                                      "1.7976931348623159e308"};
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-360, 330);
    while (texts.size() < kSamples) {
        std::string text;
        const int n = length(random);
        for (int i = 0; i < n; ++i) text.push_back(static_cast<char>('0' + digit(random)));
        if (random() % 2) text.insert(random() % text.size(), ".");
        texts.push_back(text + "e" + std::to_string(exponent(random)));
    }
    // Exactly half-way between two neighbouring doubles: the tie goes to the even one.
    std::uniform_int_distribution<std::uint64_t> bits(1, 0x7FEFFFFFFFFFFFFFull);
    for (int i = 0; i < 2000; ++i) {
        const double low = fromBits(bits(random));
        const long double middle =
            (static_cast<long double>(low) +
             static_cast<long double>(std::nextafter(low, std::numeric_limits<double>::max()))) /
            2;
        char text[1200];
        std::snprintf(text, sizeof text, "%.1100Le", middle);
        texts.push_back(text);
    }
    return texts;
}

TEST(DecimalText, PortableParseMatchesTheLibrary) {
    for (const std::string& text : sampleTexts()) {
        const std::optional<double> expected = parseDecimal(text);
        const std::optional<double> actual = portable::parseDecimal(text);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
        if (expected) {
            ASSERT_EQ(std::memcmp(&*actual, &*expected, sizeof(double)), 0) << text;
        }
    }
}

// The shortest texts the JSON and the review's figures are written in, for doubles and for
// the floats the design stores, negative too, in each form.
TEST(DecimalText, PortableShortestTextsMatchTheLibrary) {
    constexpr ShortestForm kForms[] = {ShortestForm::Either, ShortestForm::Fixed,
                                       ShortestForm::Scientific};
    std::vector<double> values = sampleValues();
    for (double extra :
         {double{12699.999f}, 20.500239999999998, 1e-7, 1e16, 123456789.0, double{0.1f}}) {
        values.push_back(extra);
    }
    for (double value : values) {
        const float single = static_cast<float>(value);
        for (ShortestForm form : kForms) {
            ASSERT_EQ(portable::shortestText(-value, form), shortestText(-value, form)) << value;
            if (std::isfinite(single)) {
                ASSERT_EQ(portable::shortestText(single, form), shortestText(single, form))
                    << single;
            }
        }
    }
}

// A number as the ratings files write one: a whole text or nothing, as from_chars reads it.
TEST(DecimalText, PortableNumberReadingMatchesTheLibrary) {
    std::vector<std::string> texts = sampleTexts();
    for (const char* text : {"-1.5", "15", ".5", "5.", "-", ".", "1e", "1e+", "1e+3", "+1", " 1",
                             "1 ", "1x", "--1", "0x10", "1.2.3", "-0", "e5", "1E-2"}) {
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const std::optional<double> expected = readNumber(text);
        const std::optional<double> actual = portable::readNumber(text);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
        if (expected) {
            ASSERT_EQ(std::memcmp(&*actual, &*expected, sizeof(double)), 0) << text;
        }
    }
}

}  // namespace
}  // namespace trevant

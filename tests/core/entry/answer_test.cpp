#include "entry/answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AsksForMainMenu, TakesOnlyAnMOrmAsTheFirstCharacter) {
    for (const char* yes : {"M", "m", "Main", "mx", "M12"}) {
        EXPECT_TRUE(trevant::asksForMainMenu(yes)) << yes;
    }
    // Blanks before the M are dropped by the line read, never here.
    for (const char* no : {"", " M", "12M", "N", "\tM"}) {
        EXPECT_FALSE(trevant::asksForMainMenu(no)) << no;
    }
}

struct SingleCase {
    double parsed;
    float stored;
};

class StoredSingleTest : public ::testing::TestWithParam<SingleCase> {};

TEST_P(StoredSingleTest, NeverStoresAValueSinglesCannotHold) {
    const float stored = trevant::storedSingle(GetParam().parsed);
    EXPECT_TRUE(std::isfinite(stored));
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_EQ(std::signbit(stored), std::signbit(GetParam().stored));
}

constexpr float kMax = std::numeric_limits<float>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rounding, StoredSingleTest,
    ::testing::Values(SingleCase{12.0, 12.0f}, SingleCase{-12.0, -12.0f},
                      SingleCase{4.9999999999, 5.0f}, SingleCase{4.99, 4.99f},
                      SingleCase{0.0, 0.0f}, SingleCase{1e-50, 0.0f},
                      // The largest single and what still rounds to it.
                      SingleCase{0x1.fffffep127, kMax}, SingleCase{0x1.fffffefp127, kMax},
                      SingleCase{-0x1.fffffefp127, -kMax},
                      // From the halfway point on, rounding would give infinity.
                      SingleCase{0x1.ffffffp127, 0.0f}, SingleCase{1e39, 0.0f},
                      SingleCase{-1e39, 0.0f}, SingleCase{1e300, 0.0f}, SingleCase{kInf, 0.0f},
                      SingleCase{-kInf, 0.0f},
                      SingleCase{std::numeric_limits<double>::quiet_NaN(), 0.0f}));

}  // namespace

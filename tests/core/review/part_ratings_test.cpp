#include "review/part_ratings.h"

#include <gtest/gtest.h>

namespace trevant {
namespace {

constexpr const char* kGood =
    "# a comment\n"
    "ic-max 15 ; IC\n"
    "pd-case 115 ; PD\n"
    "\n"
    "theta-jc 1.52 ; RthJC\n"
    "tj-max 200 ; TJ\n"
    "vceo 60 ; VCEO\n"
    "hfe-min 10 5 ; hFE at 10 A\n"
    "hfe-min 4 20 ; hFE at 4 A\n"
    "soa 40 2.87 ; Is/b\n";

TEST(PartRatings, ReadsATransistor) {
    const auto parsed = parseTransistorRatings(kGood);
    ASSERT_TRUE(std::holds_alternative<TransistorRatings>(parsed));
    const auto& r = std::get<TransistorRatings>(parsed);
    EXPECT_EQ(r.icMax, 15);
    EXPECT_EQ(r.thetaJa, 0);  // optional, absent
    ASSERT_EQ(r.hfeMin.size(), 2u);
    EXPECT_EQ(r.hfeMin.front().at, 4);  // sorted by current
}

TEST(PartRatings, RefusesBadFilesByLine) {
    const std::string base = kGood;
    const struct {
        std::string text;
        int line;
        const char* says;
    } table[] = {
        {"ic-max 15\n", 1, "no source"},
        {"ic-max 15 ;   \n", 1, "no source"},
        {"ic-max fifteen ; IC\n", 1, "not a number"},
        {"ic-max -15 ; IC\n", 1, "not a number"},
        {"ic-max 1e999 ; IC\n", 1, "not a number"},
        {"ic-max ; IC\n", 1, "at least one value"},
        {base + "gain 5 ; x\n", 11, "unknown name"},
        {base + "vceo 70 ; again\n", 11, "given twice"},
        {base + "hfe-min 1 ; one number\n", 11, "wrong number"},
        {"ic-max 15 ; IC\n", 0, "\"pd-case\" missing"},
        {base + "hfe-min 1 0 ; zero gain\n", 0, "above zero"},
        {std::string("ic-max 1\0 ; x\n", 14), 1, "not a number"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        const auto parsed = parseTransistorRatings(row.text);
        ASSERT_TRUE(std::holds_alternative<RatingsError>(parsed));
        EXPECT_EQ(std::get<RatingsError>(parsed).line, row.line);
        EXPECT_NE(std::get<RatingsError>(parsed).message.find(row.says), std::string::npos)
            << std::get<RatingsError>(parsed).message;
    }
}

TEST(PartRatings, GainAndSafeAreaBetweenTheDataSheetsPoints) {
    const auto r = std::get<TransistorRatings>(parseTransistorRatings(kGood));
    const struct { double at, gain; } gains[] = {{1, 20}, {4, 20}, {6.3246, 10}, {10, 5}, {15, 5}};
    for (const auto& g : gains) EXPECT_NEAR(lowestGain(r, g.at), g.gain, 0.01) << g.at;
    // Below the second-breakdown point the power rating governs; above, the point's line.
    const struct {
        double vce, current;
    } areas[] = {{0, 15}, {5, 15}, {17, 115.0 / 17}, {40, 2.87}, {60, 115.0 / 60}};
    for (const auto& a : areas) EXPECT_NEAR(safeCurrent(r, a.vce), a.current, 0.01) << a.vce;
}

TEST(PartRatings, ReadsClassesAndOpAmps) {
    const auto classes = parsePartClasses(
        "resistor-watts 1 0.25 0.5 ; a\nresistor-default 0.25 ; b\nresistor-derating 0.6 ; c\n"
        "zener-watts 0.5 1 ; d\nzener-default 0.5 ; e\nzener-derating 0.6 ; f\n"
        "zener-tolerance 0.05 ; g\npot-tolerance 0.2 ; h\ncapacitor-volts 25 16 ; i\n"
        "capacitor-derating 0.8 ; j\n");
    ASSERT_TRUE(std::holds_alternative<PartClasses>(classes));
    EXPECT_EQ(std::get<PartClasses>(classes).resistorWatts, (std::vector<double>{0.25, 0.5, 1}));
    const auto opAmp = parseOpAmpRatings("supply-max 44 ; a\n");
    ASSERT_TRUE(std::holds_alternative<RatingsError>(opAmp));
    EXPECT_NE(std::get<RatingsError>(opAmp).message.find("swing-loss"), std::string::npos);
}

}  // namespace
}  // namespace trevant

#include "review/part_ratings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
        {base + "hfe-min 1 0 ; zero gain\n", 11, "not plausible"},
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

// A value no part of its kind has is a slip, not a rating: refused by line, with the range.
TEST(PartRatings, EveryValueWithinWhatAPartOfItsKindCanHave) {
    const std::string base = kGood;
    const struct {
        std::string text;
        std::string says;
    } transistors[] = {
        {base + "theta-ja 1e-300 ; x\n",
         "\"theta-ja\" 1e-300 is not plausible: it must lie above 0.1 and at most 10000"},
        {"tj-max 1e300 ; x\n",
         "\"tj-max\" 1e+300 is not plausible: it must lie above 25 and at most 400"},
        {"theta-jc 1e-300 ; x\n", "\"theta-jc\" 1e-300 is not plausible"},
        {"ic-max 0 ; x\n", "\"ic-max\" 0 is not plausible"},
        {"vceo 1e6 ; x\n", "\"vceo\" 1e+06 is not plausible"},
        {"soa 40 1e9 ; x\n", "\"soa\" 1e+09 is not plausible: it must lie from 0 to 1000"},
    };
    for (const auto& row : transistors) {
        SCOPED_TRACE(row.text);
        const auto parsed = parseTransistorRatings(row.text);
        ASSERT_TRUE(std::holds_alternative<RatingsError>(parsed));
        EXPECT_GT(std::get<RatingsError>(parsed).line, 0);
        EXPECT_TRUE(std::get<RatingsError>(parsed).message.starts_with(row.says))
            << std::get<RatingsError>(parsed).message;
    }
    const std::string classes =
        "resistor-watts 1 0.25 0.5 ; a\nresistor-default 0.25 ; b\nzener-watts 0.5 1 ; d\n"
        "zener-default 0.5 ; e\nzener-derating 0.6 ; f\npot-tolerance 0.2 ; h\n"
        "capacitor-volts 25 16 ; i\ncapacitor-derating 0.8 ; j\n";
    for (const std::string bad : {"resistor-derating 1e300 ; c\nzener-tolerance 0.05 ; g\n",
                                  "resistor-derating 0.6 ; c\nzener-tolerance 5 ; g\n"}) {
        const auto parsed = parsePartClasses(classes + bad);
        ASSERT_TRUE(std::holds_alternative<RatingsError>(parsed)) << bad;
        EXPECT_NE(std::get<RatingsError>(parsed).message.find("not plausible"), std::string::npos);
    }
    const auto opAmp = parseOpAmpRatings("supply-max 44 ; a\nswing-loss 1e300 ; b\n");
    ASSERT_TRUE(std::holds_alternative<RatingsError>(opAmp));
    EXPECT_EQ(std::get<RatingsError>(opAmp).line, 2);
}

// A byte-order mark before line 1 is no part of it; a long list of points is sorted once.
TEST(PartRatings, AByteOrderMarkAndManyPoints) {
    const auto marked = parseTransistorRatings("\xEF\xBB\xBF" + std::string(kGood));
    EXPECT_TRUE(std::holds_alternative<TransistorRatings>(marked));
    std::string many = kGood;
    for (int i = 40000; i > 0; --i) many += "soa " + std::to_string(i / 4.0) + " 1 ; a point\n";
    const auto parsed = parseTransistorRatings(many);
    ASSERT_TRUE(std::holds_alternative<TransistorRatings>(parsed));
    const auto& soa = std::get<TransistorRatings>(parsed).soa;
    ASSERT_EQ(soa.size(), 40001u);
    EXPECT_TRUE(std::is_sorted(soa.begin(), soa.end(),
                               [](const auto& a, const auto& b) { return a.at < b.at; }));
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

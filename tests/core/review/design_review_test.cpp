#include "review/design_review.h"

#include <gtest/gtest.h>

#include "review/circuit_figures.h"
#include "review/review_fixture.h"
#include "review/review_text.h"

namespace trevant {
namespace {

using Review = testing::ReviewFixture;

// Figures worked by hand from the chosen values and the data sheets (1 % apart at most).
TEST_F(Review, VerdictsAndKeyFigures) {
    struct Figure {
        const char* key;
        Severity severity;
        double figure;
        double fix;  // 0: no number to check
    };
    const struct {
        float volts, amps, tolerance;
        Severity verdict;
        const char* worst;
        std::vector<Figure> figures;
    } table[] = {
        // 17 V x 15.05 A against 115 W; 60.4 W is all a perfect heatsink passes at 40 C.
        {5,
         15,
         1,
         Severity::Unsafe,
         "q1-dissipation",
         {{"q1-dissipation", Severity::Unsafe, 255.9, 5 + 115 / 15.05},
          {"q1-current", Severity::Unsafe, 15.05, 0},
          {"q1-soa", Severity::Unsafe, 15.05, 0},
          {"q1-heatsink", Severity::Unsafe, 255.9, 5 + 110 / 1.82 / 15.05},
          {"q2-current", Severity::Unsafe, 15.05 / 5 + 5.7 / 5760, 0},
          {"q2-dissipation", Severity::Unsafe, 16.3 * 3.01, 0},
          // R1 1 % low, the zener anywhere within its 5 %: D1 takes most at 2.5 V.
          {"d1-power", Severity::Ok, 2.5 * 2.5 / (49.9 * 0.99), 0.5}}},
        // 110 C / 20.5 W - 1.52 - 0.3; Q2, a TO-92 in free air: 2.05 A / 20 at 9.3 V through
        // 200 C/W, 232 C, within 110 C of the air only up to 12.7 + 110 / 200 / 0.1035 V in.
        // R1 120 ohms 5 % low with the zener 5 % low (6.3 V), D1 at 6 V: both past 0.3 W.
        // R4's reach with D1 at 6.74 V, 5 % high, 46 mA through 7 ohm and 93 C above the air
        // at +0.038 %/C (zener_range_test.cpp works it out).
        {12,
         2,
         5,
         Severity::Unsafe,
         "q2-dissipation",
         {{"q1-dissipation", Severity::Ok, 20.5, 0},
          {"q1-heatsink", Severity::Warning, 20.5, 110 / 20.5 - 1.82},
          {"q2-current", Severity::Ok, 2.05 / 20 + 12.7 / 13000, 0},
          {"q2-dissipation", Severity::Unsafe, 9.3 * 0.1035, 12.7 + 110 / (200 * 0.1035)},
          {"d1-power", Severity::Warning, 6 * 6 / 114.0, 1},
          {"r1-power", Severity::Warning, 6.3 * 6.3 / 114, 1},
          {"c1-voltage", Severity::Ok, 22, 25},
          {"trim-reach", Severity::Ok, 1.748, 0},
          {"input-window", Severity::Ok, 22 - 18.4, 0},
          {"current-limit", Severity::Warning, 22 * 2.05, 0}}},
        // R1 = 191 ohms, 1 % low: D1 at 9.5 V, R1 with the zener 5 % low (9.975 V across it);
        // the input has no room at all.
        {19,
         1,
         1,
         Severity::Warning,
         "q1-heatsink",
         {{"q1-heatsink", Severity::Warning, 3 * 1.0497, 110 / (3 * 1.0497) - 1.82},
          {"q2-dissipation", Severity::Ok, 2.3 * (1.0497 / 20 + 19.7 / 19600), 0},
          {"d1-power", Severity::Warning, 9.5 * 9.5 / (191 * 0.99), 1},
          {"r1-power", Severity::Warning, 9.975 * 9.975 / (191 * 0.99), 1},
          {"input-window", Severity::Warning, 22 - 25.4, 0},
          {"headroom", Severity::Warning, 22 - 25.4, 25.4}}},
        // The 2N3791: 1.17 C/W, and a gain of 35.8 at 2.05 A between 50 at 1 A and 30 at 3 A.
        {-12,
         2,
         5,
         Severity::Warning,
         "q1-heatsink",
         {{"q1-heatsink", Severity::Warning, 20.5, 110 / 20.5 - 1.47},
          {"q2-current", Severity::Ok, 2.05 / 35.8 + 12.7 / 13000, 0},
          // The same divider as the positive design's, mirrored: the same room to trim.
          {"trim-reach", Severity::Ok, 1.748, 0}}},
        // The 2N3791 carries no more than 10 A.
        {-5,
         10,
         1,
         Severity::Unsafe,
         "q1-dissipation",
         {{"q1-current", Severity::Unsafe, 10.05, 10 - 0.0501},
          {"q1-dissipation", Severity::Unsafe, 17 * 10.05, 5 + 150 / 10.05}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.volts) + " V " + std::to_string(row.amps) + " A");
        const DesignReview review = reviewFor(row.volts, row.amps, row.tolerance);
        EXPECT_EQ(review.verdict, row.verdict) << reviewText(review);
        ASSERT_NE(review.worst(), nullptr);
        EXPECT_EQ(review.worst()->key, row.worst);
        for (const Figure& expected : row.figures) {
            const Finding& found = finding(review, expected.key);
            EXPECT_EQ(found.severity, expected.severity) << found.text;
            EXPECT_NEAR(found.figure.value, expected.figure, std::abs(expected.figure) * 0.01)
                << found.text;
            if (expected.fix != 0) {
                ASSERT_TRUE(found.fix) << found.text;
                EXPECT_NEAR(found.fix->value, expected.fix, expected.fix * 0.01) << found.text;
            }
        }
    }
}

// A fix that names a highest input or load is that finding's edge: a little below it the
// finding clears, a little above it it stands.
TEST_F(Review, FixesAreTheFindingsEdges) {
    // 14 A: within Q1's current rating, so a lower input can put right all the rest.
    const RegulatorDesign heavy = designFor(5, 14, 1);
    const ReviewedParts parts = std::get<ReviewedParts>(reviewedParts(heavy, shippedRatings()));
    for (const char* key : {"q1-dissipation", "q1-heatsink", "q2-dissipation", "q1-soa"}) {
        SCOPED_TRACE(key);
        const DesignReview review = reviewDesign(heavy, parts, {});
        const Finding& unsafe = finding(review, key);
        ASSERT_EQ(unsafe.fixWhat, "highest input");
        for (auto [offset, stands] : {std::pair{-0.01, false}, {0.01, true}}) {
            ReviewAssumptions changed;
            changed.vinMax = unsafe.fix->value + offset;
            const DesignReview again = reviewDesign(heavy, parts, changed);
            EXPECT_EQ(finding(again, key).severity == Severity::Unsafe, stands)
                << finding(again, key).text;
        }
    }
    const RegulatorDesign heaviest = designFor(5, 15, 1);
    for (const char* key : {"q1-current", "q2-current"}) {
        SCOPED_TRACE(key);
        const DesignReview review = reviewDesign(heaviest, parts, {});
        const Finding& unsafe = finding(review, key);
        ASSERT_EQ(unsafe.fixWhat, "highest load current");
        for (auto [offset, stands] : {std::pair{-0.001f, false}, {0.001f, true}}) {
            RegulatorDesign lighter = heaviest;
            lighter.maxLoadCurrent = float(unsafe.fix->value) + offset;
            const DesignReview again = reviewDesign(lighter, parts, {});
            EXPECT_EQ(finding(again, key).severity == Severity::Unsafe, stands)
                << finding(again, key).text;
        }
    }
}

// The assumptions move the figures as a designer expects: a hotter room or a cooler junction
// needs a better heatsink; a lower highest input less.
TEST_F(Review, AssumptionsChangeTheHeatsink) {
    const auto sinkFor = [&](const ReviewAssumptions& a) {
        return finding(reviewFor(12, 2, 5, a), "q1-heatsink").fix->value;
    };
    const double base = sinkFor({});
    EXPECT_LT(sinkFor({22, 55, 150, 0.3}), base);
    EXPECT_LT(sinkFor({22, 40, 125, 0.3}), base);
    EXPECT_LT(sinkFor({22, 40, 150, 1.0}), base);
    EXPECT_GT(sinkFor({18, 40, 150, 0.3}), base);
    // The part's own junction limit wins over a looser assumption: 2N3904 stops at 150 C,
    // 110 C above the air through its 200 C/W; it carries its power at 9.3 V.
    const DesignReview hot = reviewFor(12, 2, 5, {22, 40, 175, 0.3});
    const Finding& q2 = finding(hot, "q2-dissipation");
    EXPECT_NEAR(q2.fix->value, 12.7 + 110 / (200 * q2.figure.value / 9.3), 0.05);
}

TEST_F(Review, TheTextSaysWhyQ1WouldBeDestroyed) {
    const std::string text = reviewText(reviewFor(5, 15, 1));
    EXPECT_NE(text.find("UNSAFE  Q1 dissipation: Q1 would be destroyed: it drops 17 V at 15.1 A "
                        "with 22 V in: 256 W against its rating of 115 W"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nVerdict: UNSAFE (Q1 dissipation)\n"), std::string::npos) << text;
}

// A driver past its case rating is unsafe even where its thermal resistances alone would
// keep its junction cool; the input that puts it right is the one its rating allows.
TEST_F(Review, DriverPastItsRatingThoughItRunsCool) {
    const RegulatorDesign d = designFor(12, 2, 5);
    const PartRatings& shipped = shippedRatings();
    const auto parts = std::get<ReviewedParts>(reviewedParts(d, shipped));
    TransistorRatings q2 = parts.q2;
    q2.pdCase = 0.5;
    q2.thetaJc = 10;
    q2.thetaJa = 50;  // 0.96 W x 50 C/W: 48 C above the air, within 110
    const DesignReview review = reviewDesign(d, {parts.q1, q2, parts.ic1, parts.classes}, {});
    const Finding& found = finding(review, "q2-dissipation");
    EXPECT_EQ(found.severity, Severity::Unsafe) << found.text;
    ASSERT_EQ(found.fixWhat, "highest input");
    const CircuitFigures f = circuitFigures(d, parts.q1, {});
    EXPECT_NEAR(found.fix->value, 12 + 0.7 + 0.5 / f.iQ2, 0.01);
    EXPECT_NE(found.text.find("Within its rating up to"), std::string::npos) << found.text;
}

TEST_F(Review, MissingRatingsNameThePart) {
    RegulatorDesign d = designFor(12, 2, 5);
    d.q2PartNumber = "2N2222";
    const auto parts = reviewedParts(d, shippedRatings());
    ASSERT_TRUE(std::holds_alternative<std::string>(parts));
    EXPECT_EQ(std::get<std::string>(parts), "2N2222");
}

}  // namespace
}  // namespace trevant

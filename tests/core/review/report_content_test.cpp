#include "review/report_content.h"

#include <gtest/gtest.h>

#include "review/design_identity.h"
#include "review/review_fixture.h"
#include "review/si_text.h"

namespace trevant {
namespace {

TEST(SiText, PrefixAndFiguresAsAnEngineerWritesThem) {
    const struct {
        double value;
        const char* unit;
        int figures;
        const char* text;
    } cases[] = {
        {150000, "Ω", 3, "150 kΩ"}, {49.9f, "Ω", 3, "49.9 Ω"},     {12727.3, "Ω", 4, "12.73 kΩ"},
        {1e6, "Ω", 3, "1 MΩ"},      {999.7, "Ω", 3, "1 kΩ"},       {100e-6, "F", 3, "100 µF"},
        {0.05, "A", 3, "50 mA"},    {-4.4612, "V", 4, "-4.461 V"}, {0, "V", 3, "0 V"},
    };
    for (const auto& c : cases) EXPECT_EQ(siText(c.value, c.unit, c.figures), c.text) << c.value;
    EXPECT_EQ(percentText(33.333), "+33.33 %");
    EXPECT_EQ(percentText(-0.004), "0.00 %");
}

using Content = testing::ReviewFixture;

TEST_F(Content, TitleInputsResistorsAndPartsInSiUnits) {
    const RegulatorDesign d = designFor(12, 2, 5);
    const DesignReview review = reviewFor(12, 2, 5);
    const auto parts = std::get<ReviewedParts>(reviewedParts(d, shippedRatings()));
    const ReportContent c = reportContent({d,
                                           review,
                                           parts,
                                           "",
                                           nullptr,
                                           nullptr,
                                           {"2026-12-25 22:00:00 UTC", "trevant design", "1"}});
    EXPECT_EQ(c.title, "12 V, 2 A positive regulator, 5 % resistors");
    EXPECT_EQ(c.identifier, designIdentifier(d, review.assumptions));

    // Each resistor's target beside its chosen value, the file and the error.
    ASSERT_EQ(c.resistors.size(), 5u);
    EXPECT_EQ(c.resistors[4].reference, "R5");
    EXPECT_EQ(c.resistors[4].chosen, "13 kΩ");
    EXPECT_EQ(c.resistors[4].series, "C:\\MERIDALE\\5RESARY.DAT");
    EXPECT_EQ(c.resistors[3].series, "C:\\MERIDALE\\POTARRAY.DAT");
    EXPECT_EQ(c.resistors[4].error, percentText((13000 / double(d.r5Target) - 1) * 100));

    // The bill of materials in SI units, never the screen's "KΩ", "uf" or "volt".
    for (const ReportPart& p : c.parts) {
        for (const char* screen : {"KΩ", "uf", "volt", "ma"}) {
            EXPECT_EQ(p.value.find(screen), std::string::npos) << p.reference << " " << p.value;
        }
    }
    // The heatsink the review asks Q1 to have is a line of its own.
    const ReportPart& sink = c.parts[10];
    EXPECT_EQ(sink.part, "heatsink");
    EXPECT_EQ(sink.value, "≤ 3.55 °C/W");
    EXPECT_NE(sink.description.find("Q1"), std::string::npos);
    // Q2, a TO-92, takes no heatsink: the ten parts and Q1's heatsink are all the lines.
    EXPECT_EQ(c.parts.size(), 11u);
    bool highestInput = false;
    for (const ReportRow& row : c.inputs) highestInput |= row.value == "22 V";
    EXPECT_TRUE(highestInput);
}

// The identifier follows every input and nothing else.
TEST_F(Content, IdentifierChangesWithEachInput) {
    const RegulatorDesign d = designFor(12, 2, 5);
    const ReviewAssumptions a;
    const std::string id = designIdentifier(d, a);
    EXPECT_EQ(id, designIdentifier(designFor(12, 2, 5), a));
    EXPECT_EQ(id.size(), 13u);
    ReviewAssumptions hotter = a;
    hotter.ambient = 50;
    for (const std::string& other :
         {designIdentifier(designFor(12, 2, 1), a), designIdentifier(designFor(-12, 2, 5), a),
          designIdentifier(designFor(12, 1.5f, 5), a), designIdentifier(d, hotter)}) {
        EXPECT_NE(other, id);
    }
}

}  // namespace
}  // namespace trevant

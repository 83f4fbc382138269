#include "review/html_report.h"

#include <gtest/gtest.h>

#include "console/base64.h"
#include "review/review_fixture.h"

namespace trevant {
namespace {

TEST(HtmlReport, EscapesWhatMarkupWouldTakeForItsOwn) {
    EXPECT_EQ(htmlEscape("R1 < 5 & \"a\" > 'b'"), "R1 &lt; 5 &amp; &quot;a&quot; &gt; &#39;b&#39;");
}

using Report = testing::ReviewFixture;

TEST_F(Report, HoldsThePictureThePartsAndEveryFinding) {
    const DesignReview review = reviewFor(5, 15, 1);
    ReportContent content;
    content.title = "5 V <test>";
    const std::string png = "\x89PNG fake";
    content.schematicPng = png;
    content.partsList = "R1   49.9 Ω";
    content.parts = {{"R1", "49.9 Ω", "resistor", "feeds D1", "1/4 W"}};
    content.review = &review;
    const std::string page = htmlReport(content);

    EXPECT_NE(page.find("<title>5 V &lt;test&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("src=\"data:image/png;base64," + base64(png) + "\""), std::string::npos);
    EXPECT_NE(
        page.find("<td>R1</td><td>49.9 Ω</td><td>resistor</td><td>feeds D1</td><td>1/4 W</td>"),
        std::string::npos);
    for (const Finding& f : review.findings) {
        const std::string row = "<tr class=\"finding finding-" +
                                std::string(severityName(f.severity)) + "\" data-key=\"" + f.key;
        EXPECT_NE(page.find(row), std::string::npos) << f.key;
    }
    EXPECT_NE(page.find("verdict verdict-unsafe\">Verdict: UNSAFE (Q1 dissipation)"),
              std::string::npos);
    EXPECT_EQ(page.find("Simulation"), std::string::npos);  // not simulated
    // Self-contained: nothing to fetch, nothing to run.
    for (const char* outside : {"http:", "https:", "<script", "<link", "@import"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }

    // What the simulator found, two figures a row: the first half down the left.
    content.simulation = {{"Output, full load", "11.98 V"},
                          {"Output, no load", "12.00 V"},
                          {"Q1 dissipation", "20.25 W"}};
    const std::string simulated = htmlReport(content);
    EXPECT_NE(simulated.find("<tr><td>Output, full load</td><td class=\"value\">11.98 V</td>"
                             "<td>Q1 dissipation</td><td class=\"value\">20.25 W</td></tr>\n"
                             "<tr><td>Output, no load</td><td class=\"value\">12.00 V</td>"
                             "<td></td><td></td></tr>\n</table>"),
              std::string::npos)
        << simulated;
}

}  // namespace
}  // namespace trevant

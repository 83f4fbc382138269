#include "review/html_report.h"

#include <gtest/gtest.h>

#include "console/base64.h"
#include "review/findings.h"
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
    content.parts = {{"R1", "49.9 Ω", "resistor", "feeds D1", "1/4 W", 1}};
    content.identifier = "TRV-0000-0001";
    content.run = {"2026-12-25 22:14:05 UTC", "trevant design --report 'a b.html'", "9.9"};
    content.review = &review;
    const std::string page = htmlReport(content);

    EXPECT_NE(page.find("<title>5 V &lt;test&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("src=\"data:image/png;base64," + base64(png) + "\""), std::string::npos);
    EXPECT_NE(page.find("<td>R1</td><td class=\"number\">1</td><td>49.9 Ω</td><td>resistor</td>"
                        "<td>feeds D1</td><td>1/4 W</td>"),
              std::string::npos);
    // The title block: what, which, when, by what and how.
    for (const char* line :
         {"<h1>5 V &lt;test&gt;</h1>", "<td>TRV-0000-0001</td>", "<td>2026-12-25 22:14:05 UTC</td>",
          "<td>trevant 9.9</td>", "trevant design --report &#39;a b.html&#39;</td>"}) {
        EXPECT_NE(page.find(line), std::string::npos) << line;
    }
    EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width"), std::string::npos);
    for (const Finding& f : review.findings) {
        const std::string row = "<tr class=\"finding finding-" +
                                std::string(severityName(f.severity)) + "\" data-key=\"" + f.key;
        EXPECT_NE(page.find(row), std::string::npos) << f.key;
    }
    EXPECT_NE(page.find("verdict verdict-unsafe\">Verdict: UNSAFE (Q1 dissipation)"),
              std::string::npos);
    EXPECT_EQ(page.find("Simulation"), std::string::npos);  // not simulated
    EXPECT_NE(page.find(" over the review.</p>"), std::string::npos);
    // Self-contained: nothing to fetch, nothing to run.
    for (const char* outside : {"http:", "https:", "<script", "<link", "@import"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }

    // What the simulator found, each figure judged; the verdict is over both.
    content.simulation = {
        {"Output, full load", "11.98 V", Severity::Ok, "12 V ± 1 %"},
        {"Output at the lowest input", "4.461 V", Severity::Warning, "5 V ± 1 %"}};
    const std::string simulated = htmlReport(content);
    EXPECT_NE(simulated.find("<tr class=\"finding finding-warning\"><td class=\"badge\">"
                             "<span class=\"verdict verdict-warning\">WARNING</span></td>"
                             "<td>Output at the lowest input</td><td class=\"number\">4.461 V</td>"
                             "<td>5 V ± 1 %</td></tr>"),
              std::string::npos)
        << simulated;
    const ReportVerdict verdict = reportVerdict(content);
    int warnings = 1, unsafe = 0;
    for (const Finding& f : review.findings) {
        warnings += f.severity == Severity::Warning;
        unsafe += f.severity == Severity::Unsafe;
    }
    EXPECT_EQ(verdict.verdict, Severity::Unsafe);
    EXPECT_EQ(verdict.worst, "Q1 dissipation");
    EXPECT_EQ(verdict.warnings, warnings);
    EXPECT_EQ(verdict.unsafe, unsafe);
    EXPECT_NE(
        simulated.find(std::to_string(unsafe) + " unsafe findings, " + std::to_string(warnings) +
                       " warnings over the review and the simulation."),
        std::string::npos);
}

// A simulated figure out of bounds is the verdict when the review finds nothing worse.
TEST_F(Report, SimulatedFigureCanSetTheVerdict) {
    DesignReview review;
    review.findings.push_back(makeFinding("spread", "Output spread", Severity::Ok, {1, "%"}));
    ReportContent content;
    content.review = &review;
    content.simulation = {{"Line regulation", "+539.57 mV", Severity::Warning, "at most 50 mV"}};
    const ReportVerdict verdict = reportVerdict(content);
    EXPECT_EQ(verdict.verdict, Severity::Warning);
    EXPECT_EQ(verdict.worst, "simulation: Line regulation");
    EXPECT_EQ(verdict.warnings, 1);
    EXPECT_EQ(verdict.unsafe, 0);
}

}  // namespace
}  // namespace trevant

// The HTML report of `trevant design --report` as a browser shows and prints it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/chromium.h"
#include "support/file_bytes.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

// The colours the page is drawn in: the verdict badges.
constexpr std::uint32_t kWarningBadge = 0xFFE9A8;
constexpr std::uint32_t kUnsafeBadge = 0xF8C9C5;
// The plots' lines and their limits.
constexpr std::uint32_t kPlotBlue = 0x1F4E9E;
constexpr std::uint32_t kLimitRed = 0xB01010;

struct ReportCase {
    const char* volts;
    const char* amps;
    const char* tolerance;
    const char* verdict;  // as the page's heading badge says it
    bool unsafe;          // whether any finding is unsafe
    bool simulate = false;
    bool monteCarlo = false;  // with --monte-carlo 10000
};

// Each plot drawn by the program: both axes with their marks and a title with its unit,
// and the limit it is judged against.
void checkPlots(const std::string& page, std::size_t expected) {
    static const std::regex unitTitle("class=\"axis-title\">[^<]+ \\([^)<]+\\)</text>");
    std::size_t plots = 0;
    for (std::size_t at = page.find("<svg "); at != std::string::npos;
         at = page.find("<svg ", at + 1)) {
        const std::string svg = page.substr(at, page.find("</svg>", at) - at);
        if (svg.find("data-plot=") == std::string::npos) continue;
        ++plots;
        EXPECT_NE(svg.find("class=\"axis x\""), std::string::npos) << svg.substr(0, 200);
        EXPECT_NE(svg.find("class=\"axis y\""), std::string::npos) << svg.substr(0, 200);
        std::size_t ticks = 0;
        for (std::size_t t = svg.find("class=\"tick\""); t != std::string::npos;
             t = svg.find("class=\"tick\"", t + 1)) {
            ++ticks;
        }
        EXPECT_GE(ticks, 6u) << svg.substr(0, 200);
        EXPECT_TRUE(std::regex_search(svg, unitTitle)) << svg.substr(0, 200);
        EXPECT_NE(svg.find("class=\"limit\""), std::string::npos) << svg.substr(0, 200);
    }
    EXPECT_EQ(plots, expected);
}

// Nothing to fetch and nothing to run: every picture is inline.
void checkSelfContained(const std::string& page) {
    for (const char* outside :
         {"http:", "https:", "<script", "<link", "@import", "<iframe", "<object", "url(http"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    for (std::size_t at = page.find("src=\""); at != std::string::npos;
         at = page.find("src=\"", at + 1)) {
        EXPECT_EQ(page.compare(at, 16, "src=\"data:image/"), 0) << page.substr(at, 40);
    }
}

// How many pixels lie within `reach` of a colour in each channel: antialiased lines keep
// their colour only near their middle.
std::size_t nearColour(const RgbImage& image, std::uint32_t rgb24, int reach) {
    std::size_t n = 0;
    const int want[3] = {int(rgb24 >> 16), int((rgb24 >> 8) & 0xFF), int(rgb24 & 0xFF)};
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        bool close = true;
        for (int k = 0; k < 3; ++k) close = close && std::abs(image.rgb[i + k] - want[k]) <= reach;
        n += close;
    }
    return n;
}

// As drawn at one and two device pixels to the CSS pixel: the badge colours and the plots'
// lines (tests/web/report.test.js looks at the schematic's wires and labels).
void checkScreenshots(const fs::path& html, TempDrive& folder, bool unsafe) {
    for (const int scale : {1, 2}) {
        const fs::path shot = folder.root() / ("shot-" + std::to_string(scale) + ".png");
        ASSERT_TRUE(HeadlessChromium::screenshot(html, shot, 900, 2300, scale));
        const RgbImage image = readRgbPng(shot);
        const std::size_t area = std::size_t(scale * scale);
        EXPECT_EQ(image.width, 900 * scale);
        EXPECT_GT(image.count(kWarningBadge), 200u * area);
        EXPECT_EQ(image.count(kUnsafeBadge) > 200u * area, unsafe);
        EXPECT_GT(nearColour(image, kPlotBlue, 40), 400u * scale) << "scale " << scale;
        EXPECT_GT(nearColour(image, kLimitRed, 40), 100u * scale) << "scale " << scale;
    }
}

// Printed on Letter (the default) and on A4: the design, then what was found about it
// with the plots; simulated, the review with the simulation's findings fills the second
// sheet and the plots take a third.
void checkPrinted(const fs::path& html, const std::string& page, TempDrive& folder, int pages) {
    const fs::path letter = folder.root() / "letter.pdf";
    ASSERT_TRUE(HeadlessChromium::printToPdf(html, letter));
    EXPECT_EQ(pdfPageCount(letter), pages);
    std::string a4Page = page;
    const std::string margin = "@page { margin: 10mm; }";
    ASSERT_NE(a4Page.find(margin), std::string::npos);
    a4Page.replace(a4Page.find(margin), margin.size(), "@page { size: A4; margin: 10mm; }");
    const fs::path a4Html = folder.writeBytes("a4.html", a4Page);
    const fs::path a4 = folder.root() / "a4.pdf";
    ASSERT_TRUE(HeadlessChromium::printToPdf(a4Html, a4));
    EXPECT_EQ(pdfPageCount(a4), pages);
}

void checkReport(const ReportCase& c) {
    ASSERT_TRUE(HeadlessChromium::available()) << "chromium is needed: scripts/deps.sh test";
    TempDrive folder;
    const fs::path html = folder.root() / "report.html";
    const fs::path png = folder.root() / "results.png";
    std::vector<std::string> args = {"design",      "--volts",     c.volts,     "--amps",
                                     c.amps,        "--tolerance", c.tolerance, "--report",
                                     html.string(), "--png",       png.string()};
    if (c.simulate) args.push_back("--simulate");
    if (c.monteCarlo) args.insert(args.end(), {"--monte-carlo", "10000"});
    TrevantRun run = runTrevant(args, "", false);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = fileBytes(html);

    // Simulated, the page lists what ngspice found, as standard output does.
    EXPECT_EQ(page.find("<h2>Simulation (ngspice)") != std::string::npos, c.simulate);
    if (c.simulate) {
        EXPECT_NE(run.out.find("Q1 dissipation at 22 V in"), std::string::npos) << run.out;
        EXPECT_NE(page.find("<td>Q1 dissipation at 22 V in, " + std::string(c.amps) + " A</td>"),
                  std::string::npos);
    }

    // The title block names the run as it was typed.
    EXPECT_NE(page.find("<td class=\"command\""), std::string::npos);
    EXPECT_NE(page.find("design --volts " + std::string(c.volts) + " --amps " + c.amps),
              std::string::npos);
    // The simulation's figures are judged: the 5 V / 15 A design drops out at its lowest
    // input, 11.4 V (where IC1's swing leaves room for 0.7 V drops, but not for Q1's and
    // Q2's at 15 A).
    if (c.simulate && std::string(c.volts) == "5") {
        EXPECT_NE(page.find("WARNING</span></td><td>Output at 11.4 V in, 15 A</td>"
                            "<td class=\"number\">4.438 V</td>"),
                  std::string::npos);
    }

    // The schematic inside is the vector drawing; the verdicts carry their colour classes.
    EXPECT_NE(page.find("<svg class=\"schematic\""), std::string::npos);
    EXPECT_NE(page.find(std::string("verdict verdict-") + (c.unsafe ? "unsafe" : "warning") +
                        "\">Verdict: " + c.verdict),
              std::string::npos);
    EXPECT_NE(page.find("<tr class=\"finding finding-warning\""), std::string::npos);
    EXPECT_EQ(page.find("<tr class=\"finding finding-unsafe\"") != std::string::npos, c.unsafe);

    // The histogram of the builds and their shares, where they were asked for.
    EXPECT_EQ(page.find("data-plot=\"monte-carlo\"") != std::string::npos, c.monteCarlo);
    EXPECT_EQ(page.find("<th>R4 trims to ") != std::string::npos, c.monteCarlo);
    // Simulated, also the output against load, the start-up and the load step, and the
    // loop's gain and phase.
    checkPlots(page, 3u + 5 * c.simulate + c.monteCarlo);
    checkSelfContained(page);
    checkScreenshots(html, folder, c.unsafe);
    checkPrinted(html, page, folder, c.simulate ? 3 : 2);
}

TEST(DesignReport, WarningDesignInABrowser) {
    checkReport({"-12", "2", "5", "WARNING (Q1 heatsink)", false});
    checkReport({"-12", "2", "5", "WARNING (Q1 heatsink)", false, false, true});
}

TEST(DesignReport, UnsafeDesignInABrowser) {
    checkReport({"5", "15", "1", "UNSAFE (Q1 dissipation)", true});
}

// With the simulation's figures the plots take a third sheet; the simulation's
// findings join the review's (as drawn the 12 V loop oscillates, and its Q2 runs too hot in
// free air, the first of its unsafe findings).
TEST(DesignReport, SimulatedDesignInABrowser) {
    checkReport({"12", "2", "5", "UNSAFE (Q2 dissipation)", true, true, true});
    checkReport({"5", "15", "1", "UNSAFE (Q1 dissipation)", true, true});
}

TEST(DesignReport, UnwritableReportIsStatusOne) {
    TrevantRun run = runTrevant(
        {"design", "--volts", "12", "--amps", "2", "--report", "/nonexistent-folder/report.html"},
        "", false);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write /nonexistent-folder/report.html"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace trevant::testing

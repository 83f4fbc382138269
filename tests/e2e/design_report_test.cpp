// The HTML report of `trevant design --report` as a browser shows and prints it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/base64.h"
#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/chromium.h"
#include "support/file_bytes.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

// The colours the page is drawn in: the schematic's VGA blue field and the verdict badges.
constexpr std::uint32_t kVgaBlue = 0x0000AA;
constexpr std::uint32_t kWarningBadge = 0xFFE9A8;
constexpr std::uint32_t kUnsafeBadge = 0xF8C9C5;

struct ReportCase {
    const char* volts;
    const char* amps;
    const char* tolerance;
    const char* verdict;  // as the page's heading badge says it
    bool unsafe;          // whether any finding is unsafe
    bool simulate = false;
};

void checkReport(const ReportCase& c) {
    ASSERT_TRUE(HeadlessChromium::available()) << "chromium is needed: scripts/deps.sh test";
    TempDrive folder;
    const fs::path html = folder.root() / "report.html";
    const fs::path png = folder.root() / "results.png";
    std::vector<std::string> args = {"design",      "--volts",     c.volts,     "--amps",
                                     c.amps,        "--tolerance", c.tolerance, "--report",
                                     html.string(), "--png",       png.string()};
    if (c.simulate) args.push_back("--simulate");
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
    EXPECT_NE(page.find("<td class=\"command\">"), std::string::npos);
    EXPECT_NE(page.find("design --volts " + std::string(c.volts) + " --amps " + c.amps),
              std::string::npos);
    // The simulation's figures are judged: the 5 V / 15 A design drops out at 8 V in.
    if (c.simulate && std::string(c.volts) == "5") {
        EXPECT_NE(page.find("WARNING</span></td><td>Output at 8 V in, 15 A</td>"
                            "<td class=\"number\">4.461 V</td>"),
                  std::string::npos);
    }

    // The picture inside is the one --png writes; the verdicts carry their colour classes.
    EXPECT_NE(page.find("src=\"data:image/png;base64," + base64(fileBytes(png)) + "\""),
              std::string::npos);
    EXPECT_NE(page.find(std::string("verdict verdict-") + (c.unsafe ? "unsafe" : "warning") +
                        "\">Verdict: " + c.verdict),
              std::string::npos);
    EXPECT_NE(page.find("<tr class=\"finding finding-warning\""), std::string::npos);
    EXPECT_EQ(page.find("<tr class=\"finding finding-unsafe\"") != std::string::npos, c.unsafe);

    // As drawn: the schematic's blue is there at its size, and so are the badge colours.
    const fs::path shot = folder.root() / "shot.png";
    ASSERT_TRUE(HeadlessChromium::screenshot(html, shot, 900, 1300));
    const RgbImage image = readRgbPng(shot);
    EXPECT_GT(image.count(kVgaBlue), 55000u);  // most of the 330 by 250 pixels of the picture
    EXPECT_GT(image.count(kWarningBadge), 200u);
    EXPECT_EQ(image.count(kUnsafeBadge) > 200u, c.unsafe);

    // Printed: two pages, the design and what was found about it, on Letter (the default)
    // and on A4.
    const fs::path letter = folder.root() / "letter.pdf";
    ASSERT_TRUE(HeadlessChromium::printToPdf(html, letter));
    EXPECT_EQ(pdfPageCount(letter), 2);
    std::string a4Page = page;
    const std::string margin = "@page { margin: 10mm; }";
    ASSERT_NE(a4Page.find(margin), std::string::npos);
    a4Page.replace(a4Page.find(margin), margin.size(), "@page { size: A4; margin: 10mm; }");
    const fs::path a4Html = folder.writeBytes("a4.html", a4Page);
    const fs::path a4 = folder.root() / "a4.pdf";
    ASSERT_TRUE(HeadlessChromium::printToPdf(a4Html, a4));
    EXPECT_EQ(pdfPageCount(a4), 2);
}

TEST(DesignReport, WarningDesignInABrowser) {
    checkReport({"12", "2", "5", "WARNING (Q1 heatsink)", false});
}

TEST(DesignReport, UnsafeDesignInABrowser) {
    checkReport({"5", "15", "1", "UNSAFE (Q1 dissipation)", true});
}

// With the simulation's figures the page still prints on two sheets.
TEST(DesignReport, SimulatedDesignInABrowser) {
    checkReport({"12", "2", "5", "WARNING (Q1 heatsink)", false, true});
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

#include "review/svg_plot.h"

#include <gtest/gtest.h>

namespace trevant {
namespace {

TEST(SvgPlot, TicksInOneTwoFiveStepsAndDecades) {
    EXPECT_EQ(axisTicks({"", "", 0, 2.3, false}), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    EXPECT_EQ(axisTicks({"", "", 10.2, 12.6, false}),
              (std::vector<double>{10.5, 11, 11.5, 12, 12.5}));
    EXPECT_EQ(axisTicks({"", "", -1, 1, false}), (std::vector<double>{-1, -0.5, 0, 0.5, 1}));
    EXPECT_EQ(axisTicks({"", "", 1, 100, true}), (std::vector<double>{1, 2, 5, 10, 20, 50, 100}));
    EXPECT_EQ(axisTicks({"", "", 0.1, 1000, true}), (std::vector<double>{0.1, 1, 10, 100, 1000}));
    EXPECT_EQ(tickText(0.5), "0.5");
    EXPECT_EQ(tickText(1e-17), "0");
    EXPECT_EQ(tickText(1000), "1000");
    EXPECT_EQ(tickText(1e4), "10k");
    EXPECT_EQ(tickText(1e6), "1M");
}

// Axes with their units, the limit with its label, the data inside the plotting area,
// and nothing that a page would fetch or run.
TEST(SvgPlot, AxesUnitsLimitsAndPointsWhereTheyBelong) {
    Plot p;
    p.id = "line";
    p.title = "Output <against> input";
    p.x = {"Input", "V", 10, 20, false};
    p.y = {"Output", "V", 0, 10, false};
    p.limits.push_back({true, 15, "dropout 15 V", "#b01010"});
    p.bands.push_back({4.5, 5.5, "V ± 10 %"});
    p.series.push_back({{{10, 0}, {20, 10, "top"}}, PlotMark::Line, "#123456", 0});
    const std::string svg = svgPlot(p);

    EXPECT_EQ(svg.rfind("<svg viewBox=\"0 0 260.0 150.0\"", 0), 0u) << svg;
    for (const char* part : {"<title>Output &lt;against&gt; input</title>", ">Input (V)</text>",
                             ">Output (V)</text>", ">dropout 15 V</text>", ">V ± 10 %</text>",
                             ">top</text>", "clip-path=\"url(#plot-area-line)\"", ">12</text>"}) {
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    // The line runs from the bottom-left corner of the area (44, 114) to its top-right
    // (246, 20); the limit stands half-way across.
    EXPECT_NE(svg.find("points=\"44.0,114.0 246.0,20.0 \""), std::string::npos) << svg;
    EXPECT_NE(
        svg.find("<line x1=\"145.0\" y1=\"20.0\" x2=\"145.0\" y2=\"114.0\" stroke=\"#b01010\""),
        std::string::npos);
    for (const char* outside : {"<script", "href", "http", "url(http", "@import"}) {
        EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
    }
    // A limit outside the axis's range is left out, not drawn over the labels.
    p.limits[0].at = 25;
    EXPECT_EQ(svgPlot(p).find("dropout"), std::string::npos);
}

TEST(SvgPlot, BarsStandOnTheAxis) {
    Plot p;
    p.id = "histogram";
    p.x = {"Output", "V", 0, 4, false};
    p.y = {"Builds", "%", 0, 10, false};
    p.series.push_back({{{1, 5}, {3, 10}}, PlotMark::Bars, "#123456", 2});
    const std::string svg = svgPlot(p);
    // Two bars 2 V wide: x 0..2 at half height and 2..4 at full height, each 0.6 narrower.
    EXPECT_NE(svg.find("<rect x=\"44.0\" y=\"67.0\" width=\"100.4\" height=\"47.0\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"145.0\" y=\"20.0\" width=\"100.4\" height=\"94.0\""),
              std::string::npos);
}

}  // namespace
}  // namespace trevant

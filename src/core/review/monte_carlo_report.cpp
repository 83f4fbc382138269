#include "review/monte_carlo_report.h"

#include <algorithm>

#include "console/decimal_text.h"
#include "review/quantity_text.h"
#include "review/svg_plot.h"

namespace trevant {

namespace {

std::string share(const MonteCarloResult& r, std::uint64_t count) {
    return fixedText(sharePercent(r, count), 2) + " %";
}

std::string volts(double v) {
    return quantityText({v, "V"});
}

std::string drawn(const MonteCarloResult& r) {
    return std::to_string(r.builds) + " builds (seed " + std::to_string(r.seed) +
           "), each part drawn uniformly inside its tolerance";
}

}  // namespace

std::string monteCarloText(const MonteCarloResult& r) {
    const std::string v = volts(r.designVolts);
    return "Monte Carlo: " + drawn(r) + ".\nUntrimmed, within ±1 % of " + v + ": " +
           share(r, r.within1) + ", ±2 %: " + share(r, r.within2) +
           ", ±5 %: " + share(r, r.within5) + "; from " + volts(r.lowest) + " to " +
           volts(r.highest) + ".\nR4 trims to " + v + ": " + share(r, r.trimmable) + ".\n";
}

void writeMonteCarloMember(JsonWriter& json, const MonteCarloResult& r) {
    json.key("monteCarlo").beginObject();
    json.member("builds", double(r.builds)).member("seed", double(r.seed));
    json.member("volts", r.designVolts);
    json.member("within1", sharePercent(r, r.within1));
    json.member("within2", sharePercent(r, r.within2));
    json.member("within5", sharePercent(r, r.within5));
    json.member("trimmable", sharePercent(r, r.trimmable));
    json.member("lowest", r.lowest).member("highest", r.highest);
    json.endObject();
}

std::vector<ReportRow> monteCarloRows(const MonteCarloResult& r) {
    const std::string v = volts(r.designVolts);
    return {
        {"Builds", std::to_string(r.builds) + " (seed " + std::to_string(r.seed) + ")"},
        {"Within ±1 % of " + v, share(r, r.within1)},
        {"±2 %", share(r, r.within2)},
        {"±5 %", share(r, r.within5)},
        {"Lowest to highest", volts(r.lowest) + " to " + volts(r.highest)},
        {"R4 trims to " + v, share(r, r.trimmable)},
    };
}

ReportPlot monteCarloPlot(const MonteCarloResult& r) {
    const double v = r.designVolts;
    const double end = r.binStart + r.binWidth * double(r.histogram.size());
    double tallest = 0;
    PlotSeries bars{{}, PlotMark::Bars, "#1f4e9e", r.binWidth};
    for (std::size_t i = 0; i < r.histogram.size(); ++i) {
        const double percent = sharePercent(r, r.histogram[i]);
        tallest = std::max(tallest, percent);
        bars.points.push_back({r.binStart + r.binWidth * (double(i) + 0.5), percent});
    }
    Plot p;
    p.id = "monte-carlo";
    p.title = "Untrimmed output of " + std::to_string(r.builds) + " builds";
    p.x = {"Output, wiper mid-way", "V", std::min(r.binStart, v * 0.94), std::max(end, v * 1.06),
           false};
    p.y = {"Builds", "%", 0, std::max(1.0, tallest * 1.15), false};
    p.series.push_back(bars);
    for (const double s : {1.0, 2.0, 5.0}) {
        const std::string label = "±" + quantityText({s, "%"});
        p.limits.push_back({true, v * (1 + s / 100), label, "#b01010"});
        p.limits.push_back({true, v * (1 - s / 100), "", "#b01010"});
    }
    return {"Bins of " + quantityText({r.binWidth / v * 100, "%"}) + " of V; red: ±1, 2, 5 %.",
            svgPlot(p)};
}

}  // namespace trevant

#include "review/report_plots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "console/decimal_text.h"
#include "review/circuit_figures.h"
#include "review/netlist.h"
#include "review/quantity_text.h"
#include "review/si_text.h"
#include "review/svg_plot.h"

namespace trevant {

namespace {

constexpr const char* kSimulated = "#c0392b";
constexpr const char* kLimit = "#b01010";

std::string q(double value, const char* unit) {
    return quantityText({value, unit});
}

Plot plot(std::string id, std::string title, PlotAxis x, PlotAxis y) {
    Plot p;
    p.id = std::move(id);
    p.title = std::move(title);
    p.x = std::move(x);
    p.y = std::move(y);
    return p;
}

PlotBand onePercent(double v) {
    return {v * (1 - 0.01), v * (1 + 0.01), "V ± 1 %"};
}

// The output the hand calculation expects at an input: V, or what IC1's swing and the two
// base-emitter drops leave of the input below the dropout.
double handOutput(double vin, double v, double swingLoss) {
    return std::clamp(vin - swingLoss - 2 * kBaseEmitterDrop, 0.0, v);
}

ReportPlot lineRegulation(const RegulatorDesign& d, const DesignReview& r,
                          const ReviewedParts& parts, const SimulationReport* sim) {
    const double v = designVoltage(d.outputVoltage), vinMax = r.assumptions.vinMax;
    const double dropout = v + parts.ic1.swingLoss + 2 * kBaseEmitterDrop;
    Plot p = plot("line", "Output against input",
                  {"Input", "V", v, std::max(vinMax, dropout) + 2, false},
                  {"Output", "V", v * 0.85, v * 1.05, false});
    p.bands.push_back(onePercent(v));
    PlotSeries hand;
    for (double vin = p.x.low; vin <= p.x.high + 1e-9; vin += (p.x.high - p.x.low) / 60) {
        hand.points.push_back({vin, handOutput(vin, v, parts.ic1.swingLoss)});
    }
    p.series.push_back(hand);
    p.limits.push_back({true, dropout, "dropout " + q(dropout, "V"), kLimit});
    p.limits.push_back({true, d.minInputVoltage, "lowest " + q(d.minInputVoltage, "V"), "#555"});
    p.limits.push_back({true, vinMax, "highest", "#555"});
    if (sim) {
        PlotSeries s{{}, PlotMark::Markers, kSimulated, 0};
        for (const double out : {sim->lowInputNoLoad, sim->lowInputFullLoad}) {
            s.points.push_back({sim->lowestInput, std::fabs(out)});
        }
        for (const double out : {sim->highInputNoLoad, sim->highInputFullLoad}) {
            s.points.push_back({sim->highestInput, std::fabs(out)});
        }
        p.series.push_back(s);
    }
    return {std::string("Blue: by hand") + (sim ? "; red: simulated." : "."), svgPlot(p)};
}

ReportPlot loadRegulation(const RegulatorDesign& d, const SimulationReport& sim) {
    const double v = designVoltage(d.outputVoltage), full = sim.fullLoad;
    const double low = std::min({v * 0.98, std::fabs(sim.lowInputFullLoad) - v * 0.01});
    Plot p = plot("load", "Output against load", {"Load", "A", 0, full * 1.15, false},
                  {"Output", "V", std::max(0.0, low), v * 1.02, false});
    p.bands.push_back(onePercent(v));
    p.limits.push_back({true, full, "full load " + q(full, "A"), kLimit});
    PlotSeries lowest{{{0, std::fabs(sim.lowInputNoLoad)}, {full, std::fabs(sim.lowInputFullLoad)}},
                      PlotMark::Line,
                      kSimulated,
                      0};
    PlotSeries highest{
        {{0, std::fabs(sim.highInputNoLoad)}, {full, std::fabs(sim.highInputFullLoad)}},
        PlotMark::Line,
        "#1f4e9e",
        0};
    p.series = {lowest, highest};
    return {"Simulated: red lowest input, blue highest.", svgPlot(p)};
}

ReportPlot safeOperatingArea(const RegulatorDesign& d, const DesignReview& r,
                             const ReviewedParts& parts) {
    const TransistorRatings& q1 = parts.q1;
    const CircuitFigures f = circuitFigures(d, q1, r.assumptions);
    const double vinMax = r.assumptions.vinMax;
    Plot p = plot("soa", "Q1 on its safe operating area",
                  {"Collector-emitter voltage", "V", 1, 100, true},
                  {"Collector current", "A", 0.1, 100, true});
    PlotSeries soa{{}, PlotMark::Line, "#1f4e9e", 0};
    PlotSeries sink{{}, PlotMark::Line, "#2e7d32", 0};
    const double tj = std::min(r.assumptions.tjMax, q1.tjMax);
    const double perfect = (tj - r.assumptions.ambient) / (q1.thetaJc + r.assumptions.caseToSink);
    for (double vce = 1; vce <= q1.vceo * 1.0001; vce *= std::pow(q1.vceo, 1.0 / 60)) {
        soa.points.push_back({vce, safeCurrent(q1, vce)});
        sink.points.push_back({vce, std::min(q1.icMax, perfect / vce)});
    }
    soa.points.push_back({q1.vceo, 0.01});
    PlotSeries points{{{std::max(1.0, f.vceQ1), f.iQ1, "working", false, true},
                       {vinMax, f.iQ1, "short: " + q(f.iQ1, "A") + "+", true}},
                      PlotMark::Markers,
                      kSimulated,
                      0};
    p.series = {soa, sink, points};
    p.limits.push_back({true, q1.vceo, "VCEO", kLimit});
    return {"Blue: DC SOA; green: ideal sink at " + q(r.assumptions.ambient, "°C") + ".",
            svgPlot(p)};
}

ReportPlot toleranceCornersPlot(const RegulatorDesign& d, const DesignReview& r,
                                const ReviewedParts& parts) {
    const double v = designVoltage(d.outputVoltage);
    const std::vector<ToleranceCorner> corners =
        toleranceCorners(d, parts.classes, r.assumptions.ambient);
    double low = v, high = v;
    for (const ToleranceCorner& c : corners) {
        low = std::min({low, c.atR3End, c.atR2End});
        high = std::max({high, c.atR3End, c.atR2End});
    }
    Plot p = plot("corners", "Output at the tolerance corners", {"Corner", "", 0, 17, false},
                  {"Output", "V", std::floor(low), std::ceil(high), false});
    p.limits.push_back({false, v, "V = " + q(v, "V"), kLimit});
    PlotSeries mid{{}, PlotMark::Markers, kSimulated, 0};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double x = double(i + 1);
        p.series.push_back(
            {{{x, corners[i].atR3End}, {x, corners[i].atR2End}}, PlotMark::Line, "#1f4e9e", 0});
        mid.points.push_back({x, corners[i].midWay});
    }
    p.series.push_back(mid);
    return {"Red: untrimmed; blue: R4's reach.", svgPlot(p)};
}

// The loop's gain or phase at its worst corner over the swept frequencies.
struct LoopCurve {
    std::vector<PlotPoint> gain, phase;  // dB; degrees, unwrapped from 0 downwards
    double low = 1, high = 1e7;          // Hz
};

LoopCurve loopCurve(const CornerLoop& loop) {
    LoopCurve c;
    double previous = 0;
    for (const BodePoint& b : loop.bode) {
        if (!(b.frequency > 0) || std::abs(b.gain) == 0) continue;
        double phase = std::arg(b.gain) * 180 / std::numbers::pi;
        while (phase > previous + 180) phase -= 360;
        while (phase < previous - 180) phase += 360;
        previous = phase;
        c.gain.push_back({b.frequency, 20 * std::log10(std::abs(b.gain))});
        c.phase.push_back({b.frequency, phase});
    }
    if (!c.gain.empty()) {
        c.low = std::pow(10, std::floor(std::log10(c.gain.front().x)));
        c.high = std::pow(10, std::ceil(std::log10(c.gain.back().x)));
    }
    return c;
}

double rangeOf(const std::vector<PlotPoint>& points, bool highest) {
    double out = highest ? -1e300 : 1e300;
    for (const PlotPoint& p : points) out = highest ? std::max(out, p.y) : std::min(out, p.y);
    return out;
}

std::vector<ReportPlot> loopPlots(const LoopStability& stability) {
    const CornerLoop& worst = stability.worstCorner();
    const LoopCurve c = loopCurve(worst);
    if (c.gain.size() < 2) return {};
    Plot gain =
        plot("loop-gain", "Loop gain, worst corner", {"Frequency", "Hz", c.low, c.high, true},
             {"Gain", "dB", std::floor(rangeOf(c.gain, false) / 20) * 20,
              std::ceil(rangeOf(c.gain, true) / 20) * 20, false});
    gain.series.push_back({c.gain, PlotMark::Line, "#1f4e9e", 0});
    gain.limits.push_back({false, 0, "0 dB", kLimit});
    Plot phase =
        plot("loop-phase", "Loop phase, worst corner", {"Frequency", "Hz", c.low, c.high, true},
             {"Phase", "°", std::min(-270.0, std::floor(rangeOf(c.phase, false) / 90) * 90),
              std::max(0.0, std::ceil(rangeOf(c.phase, true) / 90) * 90), false});
    phase.series.push_back({c.phase, PlotMark::Line, "#1f4e9e", 0});
    phase.limits.push_back({false, -180, "-180°", kLimit});
    std::string margin = "no crossover";
    if (worst.margins) {
        const LoopMargins& m = *worst.margins;
        const std::string at = "crossover " + siText(m.crossover, "Hz");
        gain.limits.push_back({true, m.crossover, at, "#555"});
        const std::string degrees = generalText(m.phaseMargin, 2) + "°";
        phase.limits.push_back({true, m.crossover, "margin " + degrees, "#555"});
        phase.limits.push_back({false, -180 + kPhaseMarginBound, "-135° (45° margin)", "#2e7d32"});
        margin = "Phase margin " + degrees + " at " + siText(m.crossover, "Hz");
    }
    return {{"As measured by ngspice, two-way injection at IC1's output.", svgPlot(gain)},
            {margin + "; held to 45°.", svgPlot(phase)}};
}

// The output over [from, to) of the transients' timeline, in milliseconds and magnitudes.
std::vector<PlotPoint> stretch(const TransientReport& t, double from, double to) {
    std::vector<PlotPoint> out;
    for (const auto& [time, volts] : t.waveform) {
        if (time >= from && time < to) out.push_back({time * 1e3, std::fabs(volts)});
    }
    return out;
}

// Start-up from 0 V, then the load stepped up and back (one window each).
std::vector<ReportPlot> transientPlots(const RegulatorDesign& d, const TransientReport& t) {
    const double v = designVoltage(d.outputVoltage), ms = kTransientWindow * 1e3;
    const std::vector<PlotPoint> start = stretch(t, 0, kTransientWindow);
    // The load up and back are runs of their own, each drawn as its own line: one stopped
    // early by its oscillation ends there rather than being joined to the next.
    const std::vector<PlotPoint> up = stretch(t, kTransientWindow, 2 * kTransientWindow),
                                 back = stretch(t, 2 * kTransientWindow, 3 * kTransientWindow);
    std::vector<PlotPoint> step = up;
    step.insert(step.end(), back.begin(), back.end());
    if (start.size() < 2 || up.size() < 2 || back.size() < 2) return {};
    const TransientEvent* first = t.events.empty() ? nullptr : &t.events.front();
    // Long enough to show the rise and where it settles, or as long as it was watched.
    const double watched = first ? std::clamp(first->watched * 1e3, 0.05, ms) : ms;
    const double shown =
        first && first->settle ? std::clamp(4 * *first->settle * 1e3, 0.05, ms) : watched;
    Plot rise = plot("start-up", "Start-up from 0 V", {"Time", "ms", 0, shown, false},
                     {"Output", "V", 0, std::max(v * 1.2, rangeOf(start, true) * 1.05), false});
    rise.bands.push_back(onePercent(v));
    rise.series.push_back({start, PlotMark::Line, "#1f4e9e", 0});
    rise.limits.push_back({false, v, "V", kLimit});
    const double low = std::min(v * 0.97, rangeOf(step, false)),
                 high = std::max(v * 1.03, rangeOf(step, true));
    Plot load = plot("load-step", "Load step, 10 % to 100 % and back",
                     {"Time", "ms", ms, 3 * ms, false}, {"Output", "V", low, high, false});
    load.bands.push_back(onePercent(v));
    load.series.push_back({up, PlotMark::Line, "#1f4e9e", 0});
    load.series.push_back({back, PlotMark::Line, "#1f4e9e", 0});
    load.limits.push_back({true, ms, "to full load", "#555"});
    load.limits.push_back({true, 2 * ms, "back", "#555"});
    // Where a line stops short, the event was stopped once its oscillation was read.
    const auto stopped = [&](std::size_t k) {
        return k < t.events.size() && t.events[k].watched < 0.9 * kTransientWindow;
    };
    const std::string shortLine =
        " A line that stops short: the run was stopped once its"
        " oscillation was read.";
    return {{"Simulated with IC1's dynamics; green: V ± 1 %." +
                 std::string(stopped(0) ? " Stopped once its oscillation was read." : ""),
             svgPlot(rise)},
            {"Simulated, load stepped in 1 µs; green: V ± 1 %." +
                 std::string(stopped(1) || stopped(2) ? shortLine : ""),
             svgPlot(load)}};
}

}  // namespace

std::vector<ReportPlot> reportPlots(const RegulatorDesign& design, const DesignReview& review,
                                    const ReviewedParts& parts,
                                    const SimulationReport* simulation) {
    std::vector<ReportPlot> out;
    out.push_back(lineRegulation(design, review, parts, simulation));
    if (simulation) out.push_back(loadRegulation(design, *simulation));
    out.push_back(safeOperatingArea(design, review, parts));
    out.push_back(toleranceCornersPlot(design, review, parts));
    if (simulation && simulation->transients) {
        for (ReportPlot& p : transientPlots(design, *simulation->transients))
            out.push_back(std::move(p));
    }
    if (simulation && simulation->loop) {
        for (ReportPlot& p : loopPlots(*simulation->loop)) out.push_back(std::move(p));
    }
    return out;
}

}  // namespace trevant

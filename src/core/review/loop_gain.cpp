#include "review/loop_gain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "console/decimal_text.h"
#include "design/design_rules.h"
#include "review/netlist.h"

namespace trevant {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// As printf's "%g".
std::string number(double value) {
    return generalText(value, 6);
}

std::string wiperName(float wiper) {
    if (wiper <= 0) return "wiper at R3's end";
    if (wiper >= 1) return "wiper at R2's end";
    return "wiper mid-way";
}

std::string scaleName(double scale) {
    if (std::fabs(scale - kOpAmpScaleLow) < 1e-9) return "IC1 ×1/3";
    return "IC1 ×" + number(scale);
}

// The deck's lines for one corner: its parameters, then the two injections.
std::string cornerRuns(const LoopCorner& c, bool negative, std::size_t k) {
    const std::string name = "loop_" + std::to_string(k);
    std::string text = "alterparam vin=" + spiceNumber(negative ? -c.input : c.input) +
                       "\nalterparam iload=" + spiceNumber(c.load) +
                       "\nalterparam wiper=" + spiceNumber(c.wiper) +
                       "\nalterparam esr=" + spiceNumber(c.esr) +
                       "\nalterparam ic1scale=" + spiceNumber(c.opAmpScale) + "\nreset\n";
    text +=
        "alter vloop acmag=1\nalter iloop acmag=0\nac dec 10 1 100meg\n"
        "let tv = -v(ic1_out)/v(driver_base)\nwrdata " +
        name + "_v.data tv\ndestroy all\n";
    text +=
        "alter vloop acmag=0\nalter iloop acmag=1\nac dec 10 1 100meg\n"
        "let ti = i(vloop)/(1-i(vloop))\nwrdata " +
        name + "_i.data ti\ndestroy all\n";
    return text;
}

// Where each corner's operating-point search starts: the output at the design voltage,
// IC1's output and the node of its dominant pole the drive's base-emitter drops beyond it
// (two as drawn, Q2 and Q1; three in the complete circuit, whose Q4 drives Q2 through
// the node q2_base), both held inside the 5 V short of the input that IC1's output
// reaches at most (the expressions follow the corner's input). From nothing the search
// often fails to converge and falls back to stepping the conductance it adds to every
// node, ten times the work; from here it converges at once. It is only a start, let go
// once the search has converged, and the search then converges a hundred times tighter
// than ngspice's default, so that where it started moves no figure.
std::string startingPoint(std::string_view netlist, const RegulatorDesign& design) {
    const double v = designVoltage(design.outputVoltage);
    // In tenths of a volt, so that each figure is written as its decimal (1.4, 6.4).
    const int drops = netlist.find(" q2_base ") != std::string_view::npos ? 3 : 2;
    const double drive = drops * 7 / 10.0, headroom = (50 + drops * 7) / 10.0;
    const std::string sign = design.polarity == Polarity::Negative ? "-1*" : "1*";
    const std::string driven =
        "{" + sign + "min(" + spiceNumber(v + drive) + "," + sign + "vin-5)}";
    std::string text = ".options reltol=1e-5\n.nodeset v(out)={" + sign + "min(" + spiceNumber(v) +
                       "," + sign + "vin-" + spiceNumber(headroom) + ")} v(ic1_out)=" + driven;
    // IC1 modelled with its dynamics has the node; with its DC behaviour alone it has none.
    if (netlist.find(" NE531 params:") != std::string_view::npos) text += " v(xic1.dom)=" + driven;
    return text + "\n";
}

// Where a quantity that runs from `a` to `b` between two sweep points reaches `level`,
// as a fraction of the way (on a log-frequency axis).
double between(double a, double b, double level) {
    return a == b ? 0 : (level - a) / (b - a);
}

double logInterpolate(double f0, double f1, double t) {
    return std::exp(std::log(f0) + t * (std::log(f1) - std::log(f0)));
}

// The phase in degrees, continued from point to point rather than folded into one turn.
std::vector<double> continuousPhase(const std::vector<BodePoint>& bode) {
    std::vector<double> phase;
    for (const BodePoint& p : bode) {
        double deg = std::arg(p.gain) * kDegrees;
        if (!phase.empty()) {
            while (deg - phase.back() > 180) deg -= 360;
            while (deg - phase.back() < -180) deg += 360;
        }
        phase.push_back(deg);
    }
    return phase;
}

}  // namespace

std::vector<LoopCorner> loopCorners(const RegulatorDesign& design, const LoopRange& range) {
    std::vector<double> esrs = {range.esrLow};
    if (range.esrHigh != range.esrLow) esrs.push_back(range.esrHigh);
    std::vector<LoopCorner> corners;
    for (float load : {0.0f, design.maxLoadCurrent}) {
        for (float input : {range.lowestInput, range.highestInput}) {
            for (float wiper : {0.0f, 0.5f, 1.0f}) {
                for (double esr : esrs) {
                    for (double scale : {kOpAmpScaleLow, 1.0, kOpAmpScaleHigh})
                        corners.push_back({input, load, wiper, esr, scale});
                }
            }
        }
    }
    return corners;
}

std::string cornerName(const RegulatorDesign& design, const LoopCorner& c) {
    const double input = design.polarity == Polarity::Negative ? -c.input : c.input;
    const std::string load = c.load > 0 ? number(c.load) + " A" : std::string("no load");
    return load + ", " + number(input) + " V in" + ", " + wiperName(c.wiper) + ", C1 ESR " +
           number(c.esr) + " Ω" + ", " + scaleName(c.opAmpScale);
}

std::string loopGainDeck(std::string_view netlist, const RegulatorDesign& design,
                         const std::vector<LoopCorner>& corners, std::size_t first,
                         double compensation) {
    std::size_t end = netlist.rfind(kNetlistAnalysis);
    if (end == std::string_view::npos) end = netlist.rfind(".end");
    std::string deck(netlist.substr(0, end));
    deck +=
        "\n* The loop opened at VLOOP: a current injected into Q2's base beside it.\n"
        "ILOOP 0 driver_base DC 0 AC 0\n" +
        startingPoint(netlist, design) +
        ".control\nset wr_singlescale\n"
        // Only what the loop gain is worked out from is kept of each analysis.
        "save v(ic1_out) v(driver_base) i(vloop)\nalterparam ccomp=" +
        spiceNumber(compensation) + "\n";
    const bool negative = design.polarity == Polarity::Negative;
    for (std::size_t k = 0; k < corners.size(); ++k)
        deck += cornerRuns(corners[k], negative, first + k);
    return deck + "quit 0\n.endc\n.end\n";
}

std::vector<BodePoint> readBode(std::string_view data) {
    std::vector<BodePoint> rows;
    const std::string text(data);
    const char* at = text.c_str();
    while (*at) {
        char* end = nullptr;
        const double f = std::strtod(at, &end);
        if (end == at) break;
        const double re = std::strtod(end, &end);
        const double im = std::strtod(end, &end);
        rows.push_back({f, {re, im}});
        at = end;
    }
    return rows;
}

std::vector<BodePoint> combinedLoopGain(std::string_view voltageData,
                                        std::string_view currentData) {
    const std::vector<BodePoint> v = readBode(voltageData), i = readBode(currentData);
    std::vector<BodePoint> bode;
    for (std::size_t k = 0; k < v.size() && k < i.size(); ++k) {
        const std::complex<double> tv = v[k].gain, ti = i[k].gain;
        bode.push_back({v[k].frequency, (tv * ti - 1.0) / (tv + ti + 2.0)});
    }
    return bode;
}

std::optional<LoopMargins> loopMargins(const std::vector<BodePoint>& bode) {
    const std::vector<double> phase = continuousPhase(bode);
    std::optional<LoopMargins> m;
    for (std::size_t k = 1; k < bode.size(); ++k) {
        const double a = 20 * std::log10(std::abs(bode[k - 1].gain));
        const double b = 20 * std::log10(std::abs(bode[k].gain));
        const double f0 = bode[k - 1].frequency, f1 = bode[k].frequency;
        if (a >= 0 && b < 0) {
            const double t = between(a, b, 0);
            const double margin = 180 + phase[k - 1] + t * (phase[k] - phase[k - 1]);
            if (!m || margin < m->phaseMargin) {
                if (!m) m = LoopMargins{};
                m->phaseMargin = margin;
                m->crossover = logInterpolate(f0, f1, t);
            }
        }
    }
    if (!m) return m;
    for (std::size_t k = 1; k < bode.size(); ++k) {
        if (phase[k - 1] > -180 && phase[k] <= -180) {
            const double t = between(phase[k - 1], phase[k], -180);
            const double a = 20 * std::log10(std::abs(bode[k - 1].gain));
            const double b = 20 * std::log10(std::abs(bode[k].gain));
            const double margin = -(a + t * (b - a));
            if (!m->gainMargin || margin < *m->gainMargin) {
                m->gainMargin = margin;
                m->phaseCrossover = logInterpolate(bode[k - 1].frequency, bode[k].frequency, t);
            }
        }
    }
    return m;
}

std::optional<LoopStability> loopStability(const std::vector<LoopCorner>& corners,
                                           const std::map<std::string, std::string>& files,
                                           double compensation, std::string& missing) {
    missing.clear();
    LoopStability s;
    s.compensation = compensation;
    bool anyMargin = false;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const std::string name = "loop_" + std::to_string(k);
        const auto v = files.find(name + "_v.data"), i = files.find(name + "_i.data");
        if (v == files.end() || i == files.end()) {
            missing = name;
            return std::nullopt;
        }
        std::vector<BodePoint> bode = combinedLoopGain(v->second, i->second);
        const std::optional<LoopMargins> margins = loopMargins(bode);
        s.corners.push_back({corners[k], std::move(bode), margins});
        if (!margins) continue;
        const auto& worst = s.corners[s.worst].margins;
        if (!anyMargin || margins->phaseMargin < worst->phaseMargin) s.worst = k;
        anyMargin = true;
    }
    if (!anyMargin) {
        missing = "loop_0";
        return std::nullopt;
    }
    return s;
}

std::vector<BodePoint> compensatedLoop(const std::vector<BodePoint>& bode, double opAmpScale,
                                       double measuredWith, double compensation) {
    const double gm =
        2 * std::numbers::pi * kOpAmpOpenBandwidth * kOpAmpOwnCapacitance * opAmpScale;
    const double g = gm / kOpAmpGain;
    std::vector<BodePoint> out;
    for (const BodePoint& p : bode) {
        const double w = 2 * std::numbers::pi * p.frequency;
        const std::complex<double> before(g, w * (kOpAmpOwnCapacitance + measuredWith));
        const std::complex<double> after(g, w * (kOpAmpOwnCapacitance + compensation));
        out.push_back({p.frequency, p.gain * before / after});
    }
    return out;
}

std::optional<double> compensationFor(const LoopStability& stability, double margin) {
    constexpr double kE6[] = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
    for (int exponent = -11; exponent <= -6; ++exponent) {
        for (double step : kE6) {
            const double c = step * std::pow(10.0, exponent);
            bool holds = true;
            for (const CornerLoop& corner : stability.corners) {
                if (!corner.margins) continue;
                const auto m = loopMargins(compensatedLoop(corner.bode, corner.corner.opAmpScale,
                                                           stability.compensation, c));
                holds = !m || m->phaseMargin >= margin;
                if (!holds) break;
            }
            if (holds) return c;
        }
    }
    return std::nullopt;
}

}  // namespace trevant

#include "review/transients.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "circuit/spice_number.h"
#include "design/design_rules.h"
#include "review/simulation.h"

namespace trevant {

namespace {

constexpr const char* kEventNames[] = {"start-up from 0 V", "load 10 % to 100 %",
                                       "load 100 % to 10 %", "input stepped to the lowest"};

std::vector<std::pair<double, double>> readSamples(std::string_view data) {
    std::vector<std::pair<double, double>> out;
    const std::string text(data);
    const char* at = text.c_str();
    while (*at) {
        char* end = nullptr;
        const double t = std::strtod(at, &end);
        if (end == at) break;
        const double v = std::strtod(end, &end);
        out.push_back({t, v});
        at = end;
    }
    return out;
}

// The samples of [from, to), in magnitudes.
std::vector<std::pair<double, double>> window(const std::vector<std::pair<double, double>>& s,
                                              double from, double to) {
    std::vector<std::pair<double, double>> out;
    for (const auto& [t, v] : s) {
        if (t >= from && t < to) out.push_back({t, std::fabs(v)});
    }
    return out;
}

// Where it oscillates over the window's last 30 %: its peak-to-peak and how often it
// crosses its mean.
void oscillation(const std::vector<std::pair<double, double>>& w, double from, double to,
                 TransientEvent& e) {
    const double tail = to - 0.3 * (to - from);
    double low = INFINITY, high = -INFINITY, sum = 0;
    int n = 0;
    for (const auto& [t, v] : w) {
        if (t < tail) continue;
        low = std::min(low, v), high = std::max(high, v), sum += v, ++n;
    }
    if (n < 2) return;
    const double mean = sum / n;
    int crossings = 0;
    bool above = false, first = true;
    for (const auto& [t, v] : w) {
        if (t < tail) continue;
        if (!first && (v > mean) != above) ++crossings;
        above = v > mean, first = false;
    }
    e.peakToPeak = high - low;
    e.oscillates = e.peakToPeak > 2 * kSettleBand * mean && crossings >= 4;
    e.frequency = crossings / 2.0 / (to - tail);
}

TransientEvent event(const std::vector<std::pair<double, double>>& s, int k) {
    const double from = k * kTransientWindow, to = from + kTransientWindow;
    const auto w = window(s, from, to);
    TransientEvent e;
    e.name = kEventNames[k];
    if (w.empty()) return e;
    const double end = w.back().second;
    const auto lead = window(s, from - 20e-6, from);
    e.before = k == 0 || lead.empty() ? end : lead.back().second;
    double low = INFINITY, high = -INFINITY, lastOut = from;
    for (const auto& [t, v] : w) {
        // The start-up's own rise is not a dip: only what follows its first arrival.
        if (k != 0 || high >= e.before * (1 - kSettleBand)) low = std::min(low, v);
        high = std::max(high, v);
        if (std::fabs(v - end) > kSettleBand * end) lastOut = t;
    }
    e.dip = std::max(0.0, e.before - (std::isfinite(low) ? low : e.before));
    e.overshoot = std::max(0.0, high - e.before);
    if (lastOut < to - 0.3 * (to - from)) e.settle = lastOut - from;
    oscillation(w, from, to, e);
    if (e.oscillates) e.settle.reset();
    return e;
}

}  // namespace

std::string transientDeck(std::string_view netlist, const RegulatorDesign& design,
                          const LoopCorner& corner, float lowestInput, double compensation) {
    const bool negative = design.polarity == Polarity::Negative;
    const double sign = negative ? -1 : 1;
    const double v = designVoltage(design.outputVoltage);
    std::string deck(netlistWithoutAnalysis(netlist));
    const std::string vin = "VIN in 0 {vin}\n";
    const std::size_t at = deck.find(vin);
    const std::string high = spiceNumber(sign * corner.input),
                      low = spiceNumber(sign * lowestInput);
    if (at != std::string::npos) {
        deck.replace(at, vin.size(),
                     "VIN in 0 PWL(0 " + high + " 3m " + high + " 3.001m " + low + ")\n");
    }
    deck +=
        "* The load: a tenth of it always, the rest from 1 ms to 2 ms, each edge 1 us.\n"
        "BSTEP out 0 I = " +
        spiceNumber(0.9 * design.maxLoadCurrent / v) +
        "*v(out)*(min(max((time-1m)/1u,0),1)-min(max((time-2m)/1u,0),1))\n";
    deck += ".control\nset wr_singlescale\nalterparam iload=" +
            spiceNumber(0.1 * design.maxLoadCurrent) +
            "\nalterparam esr=" + spiceNumber(corner.esr) +
            "\nalterparam ic1scale=" + spiceNumber(corner.opAmpScale) +
            "\nalterparam ccomp=" + spiceNumber(compensation) + "\nreset\n";
    deck += "tran " + spiceNumber(kTransientStep) + " 4m 0 " + spiceNumber(kTransientStep) +
            " uic\nwrdata transient.data v(out)\n";
    return deck + std::string(kDeckEnd);
}

std::optional<TransientReport> readTransients(std::string_view data, const LoopCorner& corner) {
    const auto samples = readSamples(data);
    if (samples.size() < 100 || samples.back().first < 4 * kTransientWindow * 0.999) {
        return std::nullopt;
    }
    TransientReport r;
    r.corner = corner;
    for (int k = 0; k < 4; ++k) r.events.push_back(event(samples, k));
    const std::size_t stride = std::max<std::size_t>(1, samples.size() / 2000);
    for (std::size_t i = 0; i < samples.size(); i += stride) r.waveform.push_back(samples[i]);
    return r;
}

}  // namespace trevant

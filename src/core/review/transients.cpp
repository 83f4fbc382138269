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

// The samples from `from` on, in magnitudes.
std::vector<std::pair<double, double>> watched(const std::vector<std::pair<double, double>>& s,
                                               double from) {
    std::vector<std::pair<double, double>> out;
    for (const auto& [t, v] : s) {
        if (t >= from) out.push_back({t, std::fabs(v)});
    }
    return out;
}

// Where it oscillates over the last 30 % of [from, to]: its peak-to-peak and how often it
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

// When event k happens in its run: the start-up at once, each later one after the
// settled output it starts from has been seen.
double eventTime(int k) {
    return k == 0 ? 0 : kEventLead;
}

// Event k read off its own run, watched from its time to the run's end.
TransientEvent event(const std::vector<std::pair<double, double>>& s, int k) {
    const double from = eventTime(k);
    const auto w = watched(s, from);
    TransientEvent e;
    e.name = kEventNames[k];
    if (w.empty()) return e;
    const double to = w.back().first, end = w.back().second;
    e.watched = to - from;
    e.before = end;
    for (const auto& [t, v] : s) {
        if (k != 0 && t < from) e.before = std::fabs(v);
    }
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

// One event's run: its parameters, the circuit read anew with them, then its window,
// paused a quarter of the way in. Where the output oscillates there without dying away
// (its peak-to-peak over the last eighth of the window's first quarter as large as over
// the eighth before, four times the least that reads as an oscillation, and its mean
// steady, so not a drift), the event ends; else its run goes on to the window's end.
std::string eventRun(int k, const std::vector<std::string>& params, bool fromZero) {
    const double from = eventTime(k), look = from + kOscillationLook;
    const double a = from + kOscillationLook / 2, b = from + 0.75 * kOscillationLook;
    std::string text;
    for (const std::string& p : params) text += "alterparam " + p + "\n";
    text += "reset\nstop when time > " + spiceNumber(look) + "\ntran " +
            spiceNumber(kTransientStep) + " " + spiceNumber(from + kTransientWindow) + " 0 " +
            spiceNumber(kTransientStep) + (fromZero ? " uic" : "") + "\n";
    const auto measure = [](const char* name, const char* what, double t0, double t1) {
        return "meas tran " + std::string(name) + " " + what + " v(out) from=" + spiceNumber(t0) +
               " to=" + spiceNumber(t1) + "\n";
    };
    text += measure("swing_a", "pp", a, b) + measure("swing_b", "pp", b, look) +
            measure("mean_a", "avg", a, b) + measure("mean_b", "avg", b, look);
    text += "let undamped = (swing_b gt " + spiceNumber(8 * kSettleBand) +
            "*abs(mean_b)) and (swing_b gt 0.95*swing_a) and (abs(mean_b-mean_a) lt swing_b/2)\n";
    text += "delete all\nif undamped\nwrdata " + transientFile(k, true) +
            " v(out)\nelse\nresume\nwrdata " + transientFile(k, false) + " v(out)\nend\n";
    return text + "destroy all\n";
}

}  // namespace

std::string transientFile(int k, bool stopped) {
    return "transient_" + std::to_string(k) + (stopped ? "_stopped" : "") + ".data";
}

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
    // The input from vinstart to vin in 1 us, and at tinput from vin to vinlow in 1 us; the
    // switched nine tenths of the load from loadfrom to loadto (shares of it) in 1 us at
    // tload. Each event's parameters place its own step; a time of 1 s lies past every run.
    if (at != std::string::npos) {
        deck.replace(at, vin.size(),
                     "VIN in 0 PWL(0 {vinstart} 1u {vin} {tinput} {vin} {tinput+1u} {vinlow})\n");
    }
    deck += ".param vinstart=0 vinlow=" + low +
            " tinput=1 loadfrom=0 loadto=0 tload=1\n"
            "* The load: a tenth of it always, the other nine tenths switched.\n"
            "BSTEP out 0 I = " +
            spiceNumber(0.9 * design.maxLoadCurrent / v) +
            "*v(out)*({loadfrom}+({loadto}-{loadfrom})*min(max((time-{tload})/1u,0),1))\n";
    deck += ".control\nset wr_singlescale\nsave v(out)\nalterparam vin=" + high +
            "\nalterparam iload=" + spiceNumber(0.1 * design.maxLoadCurrent) +
            "\nalterparam esr=" + spiceNumber(corner.esr) +
            "\nalterparam ic1scale=" + spiceNumber(corner.opAmpScale) +
            "\nalterparam ccomp=" + spiceNumber(compensation) + "\n";
    const std::string lead = spiceNumber(kEventLead);
    deck += eventRun(0, {"vinstart=0"}, true);
    deck += eventRun(1, {"vinstart=" + high, "loadfrom=0", "loadto=1", "tload=" + lead}, false);
    deck += eventRun(2, {"loadfrom=1", "loadto=0"}, false);
    deck += eventRun(3, {"loadfrom=0", "loadto=0", "tload=1", "tinput=" + lead}, false);
    return deck + std::string(kDeckEnd);
}

std::optional<TransientReport> readTransients(const std::map<std::string, std::string>& files,
                                              const LoopCorner& corner) {
    TransientReport r;
    r.corner = corner;
    std::vector<std::pair<double, double>> all;
    for (int k = 0; k < kTransientEvents; ++k) {
        const auto whole = files.find(transientFile(k, false));
        const auto stopped = files.find(transientFile(k, true));
        const bool early = whole == files.end();
        if (early && stopped == files.end()) return std::nullopt;
        const auto samples = readSamples((early ? stopped : whole)->second);
        const double from = eventTime(k);
        const double needed = from + (early ? kOscillationLook : kTransientWindow);
        if (samples.size() < 50 || samples.back().first < needed - kTransientStep) {
            return std::nullopt;
        }
        r.events.push_back(event(samples, k));
        for (const auto& [t, v] : samples) {
            if (t >= from) all.push_back({k * kTransientWindow + (t - from), v});
        }
    }
    const std::size_t stride = std::max<std::size_t>(1, all.size() / 2000);
    for (std::size_t i = 0; i < all.size(); i += stride) r.waveform.push_back(all[i]);
    return r;
}

}  // namespace trevant

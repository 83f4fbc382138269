#include "complete/current_limit.h"

#include <algorithm>

#include "complete/complete_parts.h"
#include "complete/pass_stage.h"
#include "complete/preferred_values.h"

namespace trevant {

using namespace completeassumption;

namespace {

// The limiter's base sees this share of the sense resistor's far end, at the corner asked.
double divide(double upper, double lower, double t, bool high) {
    if (lower <= 0) return 1;
    const double u = upper * (high ? 1 - t : 1 + t);
    const double l = lower * (high ? 1 + t : 1 - t);
    return l / (u + l);
}

// The foldback divider's lower leg, ohms: low enough that the limiter's base current moves
// its share little.
constexpr double kLowerLeg = 1e3;

}  // namespace

CurrentLimit limitFigures(double sense, double upper, double lower, double vOut, double t) {
    CurrentLimit l;
    l.senseOhms = sense;
    l.upperOhms = upper;
    l.lowerOhms = lower;
    l.foldback = lower > 0;
    const double kHigh = divide(upper, lower, t, true);
    const double kLow = divide(upper, lower, t, false);
    const double senseHigh = sense * (1 + t), senseLow = sense * (1 - t);
    l.kneeLow = (kLimiterVbeLow + (1 - kHigh) * vOut) / (kHigh * senseHigh);
    l.kneeHigh = (kLimiterVbeHigh + (1 - kLow) * vOut) / (kLow * senseLow);
    l.shortLow = kLimiterVbeLow / (kHigh * senseHigh);
    l.shortHigh = kLimiterVbeHigh / (kLow * senseLow);
    l.sensePower = l.kneeHigh * l.kneeHigh * sense;
    return l;
}

double limitAt(const CurrentLimit& l, double v, double t) {
    const double kLow = divide(l.upperOhms, l.lowerOhms, t, false);
    return (kLimiterVbeHigh + (1 - kLow) * v) / (kLow * l.senseOhms * (1 - t));
}

bool lineFits(const CurrentLimit& l, const PassStage& stage, double vOut, double vinHigh, double t,
              const CompleteParts& parts, const ReviewAssumptions& a, double& sink, double share) {
    bool fits = true;
    for (int i = 0; i <= 10; ++i) {
        const PassPoint point{vOut * i / 10, limitAt(l, vOut * i / 10, t)};
        fits = fits && passFits(stage, point, vinHigh, parts.pass, a, share);
        sink = std::min(sink, passSink(stage, point, vinHigh, parts.pass, a));
    }
    return fits && sink > 0;
}

namespace {

// The gentlest foldback (the smallest upper leg of the E24 series, none for a plain limit)
// that lifts the knee to `need` with this sense resistor; 0 where a plain limit does.
double upperLegFor(double sense, double need, double vOut, double t) {
    if (kLimiterVbeLow / (sense * (1 + t)) >= need) return 0;
    for (double upper = 10; upper <= 1e6; upper = e24Up(upper * 1.01)) {
        const double k = divide(upper, kLowerLeg, t, true);
        if ((kLimiterVbeLow + (1 - k) * vOut) / (k * sense * (1 + t)) >= need) return upper;
    }
    return -1;
}

}  // namespace

CurrentLimit sizeLimit(const PassStage& stage, double iTotal, double vOut, double vinHigh, double t,
                       const CompleteParts& parts, const ReviewAssumptions& a, double& sink) {
    const double need = kLimitMargin * iTotal;
    const double fullSink = sink;
    CurrentLimit best;
    // Plain first, then ever larger sense resistors, each with the foldback that keeps the
    // knee where it must be: the deeper the foldback, the less current into a short.
    const double plain = e24Down(kLimiterVbeLow / (need * (1 + t)));
    for (double sense = plain; sense * iTotal <= kMostSenseDrop; sense = e24Up(sense * 1.01)) {
        const double upper = upperLegFor(sense, need, vOut, t);
        if (upper < 0) break;
        CurrentLimit l = upper == 0 ? limitFigures(sense, kLimiterBaseOhms, 0, vOut, t)
                                    : limitFigures(sense, upper, kLowerLeg, vOut, t);
        // A sense resistor no class carries is no answer: the next one dissipates more.
        if (!resistorClass(parts.classes, l.sensePower)) break;
        double lineSink = fullSink;
        l.survives = lineFits(l, stage, vOut, vinHigh, t, parts, a, lineSink);
        l.shortPower = vinHigh * limitAt(l, 0, t);
        if (l.survives) {
            sink = lineSink;
            return l;
        }
        if (best.senseOhms == 0 || l.shortPower < best.shortPower) best = l;
    }
    return best;
}

}  // namespace trevant

#include "complete/compensation.h"

#include <algorithm>
#include <cmath>

#include "complete/pass_stage.h"
#include "complete/preferred_values.h"
#include "review/circuit_figures.h"

namespace trevant {

using namespace smallsignal;

namespace {

constexpr double kThermalVolts = 0.02585;  // kT/q at 300 K

// C3 makes the wiper's share reach IC1 this many times slower than C2 integrates, so the
// loop sees an integrator alone near its crossover; more would slow the settling after a
// change (a pole and a zero close together below the crossover).
constexpr double kWiperFactor = 3;

struct Wiper {
    double beta, ohms;
};

Wiper wiperAt(const RegulatorDesign& d, double w) {
    const double below = d.r3Value + w * d.r4Value;
    const double above = d.r2Value + (1 - w) * d.r4Value;
    return {below / (below + above), below * above / (below + above)};
}

// The follower's output resistance carrying `current`: the pass transistors' emitters and
// their resistors in parallel, then the sense resistor.
double outputOhms(const CompleteDesign& c, double current) {
    const int n = c.pass.count;
    const double each = kThermalVolts / std::max(current / n, 1e-6) + c.pass.emitterOhms;
    return each / n + c.limit.senseOhms;
}

// The drive's source resistance as the pass stage's bases see it: Q2's emitter, and
// behind it Q4's or IC1's output, each divided by the gain after it.
double driveOhms(const CompleteDesign& c, const CompleteParts& p, double passBase) {
    const double q2 = passBase;
    const TransistorRatings& r2 = driverRatings(p, c.driver.size);
    const double gain2 = lowestGain(r2, q2);
    double behind = kOpAmpOutputOhms;
    if (!c.preDriver.part.empty()) {
        const double q4 = q2 / gain2 + kBaseEmitterDrop / c.preDriverLoadOhms;
        behind = kThermalVolts / q4 +
                 kOpAmpOutputOhms / lowestGain(driverRatings(p, c.preDriver.size), q4);
        behind = std::min(behind, c.preDriverLoadOhms);
    }
    return kThermalVolts / q2 + behind / gain2;
}

// One corner's figures with the wiper at `w`: the output it holds there, so the currents
// through R1, the divider and the load resistor, and what they make of the follower.
SmallSignalCorner baseCorner(const RegulatorDesign& d, const CompleteDesign& c,
                             const CompleteParts& p, bool fullLoad, double w) {
    SmallSignalCorner k;
    k.negative = c.negative;
    k.r1 = d.r1Value;
    k.inputOhms = completeassumption::kInputOhms;
    const double vz = d.zenerVoltage;
    const double v = dividerOutput(d.polarity, vz, d.r2Value, d.r3Value, d.r4Value, w);
    const double divider = double(d.r2Value) + d.r3Value + d.r4Value;
    const double rLoad = c.vOut / d.maxLoadCurrent;
    const double current = (v - vz) / d.r1Value + v / divider + (fullLoad ? v / rLoad : 0);
    k.outputOhms = outputOhms(c, current);
    k.passGain = lowestGain(p.pass, current / c.pass.count);
    const double r5 = d.r5Value > 0 ? (v + kBaseEmitterDrop) / d.r5Value : 0;
    k.driveOhms = driveOhms(c, p, current / k.passGain + r5);
    k.load = fullLoad ? rLoad : 0;
    return k;
}

double smallestWiperOhms(const RegulatorDesign& d) {
    return std::min(wiperAt(d, 0).ohms, wiperAt(d, 1).ohms);
}

}  // namespace

std::vector<SmallSignalCorner> smallSignalCorners(const RegulatorDesign& d, const CompleteDesign& c,
                                                  const CompleteParts& p, double c2, double c3) {
    std::vector<SmallSignalCorner> out;
    for (int k = 0; k < 32; ++k) {
        SmallSignalCorner corner = baseCorner(d, c, p, k & 2, k & 1 ? 1 : 0);
        const Wiper w = wiperAt(d, k & 1 ? 1 : 0);
        corner.beta = w.beta;
        corner.wiperOhms = w.ohms;
        corner.opAmpScale = k & 4 ? kScaleHigh : kScaleLow;
        corner.esr = k & 8 ? kEsrHigh : kEsrLow;
        corner.c1 = kC1 * (k & 16 ? 1 + kC1Tolerance : 1 - kC1Tolerance);
        corner.c2 = c2;
        corner.c3 = c3;
        corner.name = std::string(k & 2 ? "full load" : "no load") + ", wiper at " +
                      (k & 1 ? "R2" : "R3") + "'s end, IC1 at " + (k & 4 ? "×3" : "×1/3") +
                      ", C1 " + (k & 16 ? "120" : "80") + " µF with " + (k & 8 ? "1.86" : "0.03") +
                      " Ω";
        out.push_back(std::move(corner));
    }
    return out;
}

Compensation compensationWith(const RegulatorDesign& d, const CompleteDesign& c,
                              const CompleteParts& p, double c2) {
    Compensation out;
    out.farads = c2;
    if (c.negative) {
        out.wiperFarads =
            e6Up(kWiperFactor * completeassumption::kInputOhms * c2 / smallestWiperOhms(d));
    }
    out.phaseMargin = 360;
    for (const SmallSignalCorner& corner : smallSignalCorners(d, c, p, c2, out.wiperFarads)) {
        const SmallSignalMargin m = smallSignalMargin(corner);
        if (m.degrees < out.phaseMargin) {
            out.phaseMargin = m.degrees;
            out.crossover = m.crossover;
            out.worstCorner = corner.name;
        }
    }
    return out;
}

Compensation sizeCompensation(const RegulatorDesign& d, const CompleteDesign& c,
                              const CompleteParts& p) {
    std::vector<double> values;
    for (double v = 10e-12; v <= 10e-6 * 1.001; v = e6Up(v * 1.01)) values.push_back(v);
    std::size_t low = 0, high = values.size() - 1;
    Compensation best = compensationWith(d, c, p, values[high]);
    if (best.phaseMargin < kTargetMargin) return best;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        Compensation tried = compensationWith(d, c, p, values[mid]);
        if (tried.phaseMargin >= kTargetMargin) {
            high = mid;
            best = std::move(tried);
        } else {
            low = mid + 1;
        }
    }
    return best;
}

}  // namespace trevant

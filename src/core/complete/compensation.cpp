#include "complete/compensation.h"

#include <algorithm>
#include <cmath>

#include "complete/pass_stage.h"
#include "complete/preferred_values.h"

namespace trevant {

using namespace smallsignal;

namespace {

constexpr double kThermalVolts = 0.02585;  // kT/q at 300 K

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

SmallSignalCorner baseCorner(const RegulatorDesign& d, const CompleteDesign& c,
                             const CompleteParts& p, bool fullLoad) {
    SmallSignalCorner k;
    k.negative = c.negative;
    k.r1 = d.r1Value;
    k.inputOhms = completeassumption::kInputOhms;
    const double current = fullLoad ? c.iTotal : c.iTotal - d.maxLoadCurrent;
    k.outputOhms = outputOhms(c, current);
    k.passGain = lowestGain(p.pass, current / c.pass.count);
    const double driver = std::max(c.driver.current, 1e-6);
    k.driveOhms = kThermalVolts / driver + kOpAmpOutputOhms / 25;
    k.load = fullLoad ? c.vOut / d.maxLoadCurrent : 0;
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
        SmallSignalCorner corner = baseCorner(d, c, p, k & 2);
        const Wiper w = wiperAt(d, k & 1 ? 1 : 0);
        corner.beta = w.beta;
        corner.wiperOhms = w.ohms;
        corner.gbw = k & 4 ? kGbwHigh : kGbwLow;
        corner.esr = k & 8 ? kEsrHigh : kEsrLow;
        corner.c1 = kC1 * (k & 16 ? 1 + kC1Tolerance : 1 - kC1Tolerance);
        corner.c2 = c2;
        corner.c3 = c3;
        corner.name = std::string(k & 2 ? "full load" : "no load") + ", wiper at " +
                      (k & 1 ? "R2" : "R3") + "'s end, IC1 at " + (k & 4 ? "3" : "0.33") +
                      " MHz, C1 " + (k & 16 ? "120" : "80") + " µF with " +
                      (k & 8 ? "0.5" : "0.02") + " Ω";
        out.push_back(std::move(corner));
    }
    return out;
}

Compensation compensationWith(const RegulatorDesign& d, const CompleteDesign& c,
                              const CompleteParts& p, double c2) {
    Compensation out;
    out.farads = c2;
    if (c.negative) {
        out.wiperFarads = e6Up(10 * completeassumption::kInputOhms * c2 / smallestWiperOhms(d));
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

#include "review/circuit_figures.h"

#include <algorithm>
#include <cmath>

namespace trevant {

// Where the zener settles with the output at `v`: its current (v - Vz) / R1 falls as its
// voltage rises, which the dynamic resistance's share solves at once; the junction's
// temperature follows the power of the last step, until a step moves it less than a
// nanovolt (a few steps: a degree moves it by well under a percent).
ZenerPoint zenerPoint(const ZenerCase& z, const PartClasses& c, double v) {
    ZenerPoint p{z.vz25, 0, z.air};
    if (z.r1 <= 0) return p;
    for (int step = 0; step < 40; ++step) {
        const double thermal = z.tempco * z.vz25 * (p.junction - 25);
        const double before = p.vz;
        p.vz = (z.vz25 + z.rz * (v / z.r1 - c.zenerTestCurrent) + thermal) / (1 + z.rz / z.r1);
        p.current = std::max(v - p.vz, 0.0) / z.r1;
        p.junction = z.air + p.vz * p.current * c.zenerThetaJa;
        if (step > 0 && std::fabs(p.vz - before) < 1e-9) break;
    }
    return p;
}

ZenerRange zenerRange(const RegulatorDesign& d, const PartClasses& c, double ambient) {
    const double vz = d.zenerVoltage;
    if (d.r1Value <= 0 || vz <= 0) return {vz, vz, 0, 0};
    const double t = resistorToleranceFraction(d.tolerancePercent);
    const TempcoRange tempco = zenerTempcoRange(c, vz);
    ZenerRange out{INFINITY, -INFINITY, 0, -INFINITY};
    for (int k = 0; k < 16; ++k) {
        const bool high = k & 1;
        ZenerCase z;
        z.vz25 = vz * (high ? 1 + c.zenerTolerance : 1 - c.zenerTolerance);
        z.rz = k & 2 ? zenerRz(c, vz) : 0;
        z.tempco = k & 4 ? tempco.high : tempco.low;
        z.r1 = d.r1Value * (k & 8 ? 1 + t : 1 - t);
        for (const double air : {25.0, ambient}) {
            z.air = air;
            const ZenerPoint p = zenerPoint(z, c, 2 * vz);
            if (high) out.high = std::max(out.high, p.vz);
            if (!high) out.low = std::min(out.low, p.vz);
            out.current = std::max(out.current, p.current);
            out.hottest = std::max(out.hottest, p.junction);
        }
    }
    return out;
}

std::vector<ToleranceCorner> toleranceCorners(const RegulatorDesign& d, const PartClasses& c,
                                              double ambient) {
    const double t = resistorToleranceFraction(d.tolerancePercent);
    const ZenerRange zener = zenerRange(d, c, ambient);
    const Polarity polarity = d.polarity;
    std::vector<ToleranceCorner> out;
    for (int k = 0; k < 16; ++k) {
        ToleranceCorner corner;
        corner.r2 = d.r2Value * (k & 1 ? 1 + t : 1 - t);
        corner.r3 = d.r3Value * (k & 2 ? 1 + t : 1 - t);
        corner.r4 = d.r4Value * (k & 4 ? 1 + c.potTolerance : 1 - c.potTolerance);
        corner.vz = k & 8 ? zener.high : zener.low;
        const auto at = [&corner, polarity](double x) {
            return dividerOutput(polarity, corner.vz, corner.r2, corner.r3, corner.r4, x);
        };
        corner.atR3End = at(0);
        corner.midWay = at(0.5);
        corner.atR2End = at(1);
        out.push_back(corner);
    }
    return out;
}

double lowestWorkingInput(const CircuitFigures& f, const OpAmpRatings& ic1) {
    return f.vOut + 2 * kBaseEmitterDrop + ic1.swingLoss;
}

double lowestInput(const RegulatorDesign& design, const CircuitFigures& f, const OpAmpRatings& ic1,
                   double highestInput) {
    return std::min(std::max(double(design.minInputVoltage), lowestWorkingInput(f, ic1)),
                    highestInput);
}

double driverCurrent(const CircuitFigures& f, const TransistorRatings& q1, double iLoad) {
    const double iQ1 = iLoad + f.iR1 + f.iDivider;
    return iQ1 / lowestGain(q1, iQ1) + f.iR5;
}

CircuitFigures circuitFigures(const RegulatorDesign& design, const TransistorRatings& q1,
                              const ReviewAssumptions& assumptions) {
    CircuitFigures f;
    f.vz = design.zenerVoltage;
    f.vOut = 2 * f.vz;
    f.iLoad = design.maxLoadCurrent;
    f.iR1 = design.r1Value > 0 ? (f.vOut - f.vz) / design.r1Value : 0;
    const double divider = double(design.r2Value) + design.r3Value + design.r4Value;
    f.iDivider = divider > 0 ? f.vOut / divider : 0;
    f.iQ1 = f.iLoad + f.iR1 + f.iDivider;
    f.vceQ1 = assumptions.vinMax - f.vOut;
    f.pQ1 = f.vceQ1 > 0 ? f.vceQ1 * f.iQ1 : 0;
    f.q1Gain = lowestGain(q1, f.iQ1);
    const double q1Base = f.vOut + kBaseEmitterDrop;
    f.iR5 = design.r5Value > 0 ? q1Base / design.r5Value : 0;
    f.iQ2 = driverCurrent(f, q1, f.iLoad);
    f.vceQ2 = assumptions.vinMax - q1Base;
    f.pQ2 = f.vceQ2 > 0 ? f.vceQ2 * f.iQ2 : 0;
    return f;
}

}  // namespace trevant

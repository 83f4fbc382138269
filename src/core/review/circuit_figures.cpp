#include "review/circuit_figures.h"

#include <algorithm>

namespace trevant {

std::vector<ToleranceCorner> toleranceCorners(const RegulatorDesign& d, const PartClasses& c) {
    const double t = resistorToleranceFraction(d.tolerancePercent);
    const Polarity polarity = d.polarity;
    std::vector<ToleranceCorner> out;
    for (int k = 0; k < 16; ++k) {
        ToleranceCorner corner;
        corner.r2 = d.r2Value * (k & 1 ? 1 + t : 1 - t);
        corner.r3 = d.r3Value * (k & 2 ? 1 + t : 1 - t);
        corner.r4 = d.r4Value * (k & 4 ? 1 + c.potTolerance : 1 - c.potTolerance);
        corner.vz = d.zenerVoltage * (k & 8 ? 1 + c.zenerTolerance : 1 - c.zenerTolerance);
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

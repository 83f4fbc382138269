#include <algorithm>
#include <cmath>

#include "review/findings.h"
#include "review/quantity_text.h"

namespace trevant {

namespace {

Quantity q(double value, const char* unit) {
    return {value, unit};
}

Finding headroom(const RegulatorDesign& design, const CircuitFigures& f, const OpAmpRatings& ic1) {
    const double need = lowestWorkingInput(f, ic1);
    const double lowest = design.minInputVoltage;
    Finding out = makeFinding("headroom", "Headroom at the lowest input", Severity::Ok,
                              q(lowest - need, "V"), q(0, "V"));
    out.text = "At the lowest input of " + quantityText(q(lowest, "V")) +
               " IC1's output may stop " + quantityText(q(ic1.swingLoss, "V")) +
               " short of it, and Q2 and Q1 take " + quantityText(q(2 * kBaseEmitterDrop, "V")) +
               ": the output needs " + quantityText(q(need, "V")) + " in.";
    if (lowest < need) {
        out.severity = Severity::Warning;
        out.fixWhat = "lowest input";
        out.fix = q(need, "V");
        out.text += " Below that it drops out; the review and the simulation take " +
                    quantityText(q(need, "V")) + ", not the parts list's Vin.";
    }
    return out;
}

Finding inputWindow(const RegulatorDesign& design, const CircuitFigures& f, const OpAmpRatings& ic1,
                    const ReviewAssumptions& a) {
    const double lowest = std::max(double(design.minInputVoltage), lowestWorkingInput(f, ic1));
    Finding out = makeFinding("input-window", "Input range", Severity::Ok,
                              q(a.vinMax - lowest, "V"), q(0, "V"));
    out.text = "The input may run from " + quantityText(q(lowest, "V")) + " to " +
               quantityText(q(a.vinMax, "V")) + ".";
    if (a.vinMax <= lowest) {
        out.severity = Severity::Warning;
        out.fixWhat = "highest input above";
        out.fix = q(lowest, "V");
        out.text = "No room for the input: it must reach " + quantityText(q(lowest, "V")) +
                   " and may not pass " + quantityText(q(a.vinMax, "V")) + ".";
    }
    return out;
}

Finding opAmpSupply(const OpAmpRatings& ic1, const ReviewAssumptions& a) {
    Finding out = makeFinding("ic1-supply", "IC1 supply", Severity::Ok, q(a.vinMax, "V"),
                              q(ic1.supplyMax, "V"));
    out.text = "IC1 is supplied by the input, up to " + quantityText(out.figure) +
               "; it is rated " + quantityText(*out.limit) + ".";
    if (a.vinMax > ic1.supplyMax) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest input";
        out.fix = q(ic1.supplyMax, "V");
    }
    return out;
}

// The output at the tolerance corners.
struct Corners {
    ZenerRange zener;
    double midLow = INFINITY, midHigh = -INFINITY;  // the wiper mid-way
    double worstReach = INFINITY;  // how far inside its trim range V lies, at the worst corner
};

Corners corners(const RegulatorDesign& d, const CircuitFigures& f, const PartClasses& c,
                double ambient) {
    Corners out;
    out.zener = zenerRange(d, c, ambient);
    for (const ToleranceCorner& corner : toleranceCorners(d, c, ambient)) {
        out.midLow = std::min(out.midLow, corner.midWay);
        out.midHigh = std::max(out.midHigh, corner.midWay);
        // The wiper's two ends bound the trim range; which end is the higher depends on
        // the polarity (R3's end in the positive circuit, R2's in the negative).
        const auto [lowEnd, highEnd] = std::minmax(corner.atR3End, corner.atR2End);
        out.worstReach = std::min({out.worstReach, highEnd - f.vOut, f.vOut - lowEnd});
    }
    return out;
}

Finding spread(const CircuitFigures& f, const Corners& k) {
    const double half = (k.midHigh - k.midLow) / 2 / f.vOut * 100;
    Finding out = makeFinding("spread", "Output spread", Severity::Ok, q(half, "%"));
    out.text = "Untrimmed, with the wiper mid-way, the output lies between " +
               quantityText(q(k.midLow, "V")) + " and " + quantityText(q(k.midHigh, "V")) + " (±" +
               quantityText(out.figure) + ") at the tolerance corners, D1 between " +
               quantityText(q(k.zener.low, "V")) + " and " + quantityText(q(k.zener.high, "V")) +
               " at up to " + quantityText(q(k.zener.current, "A")) + ", its junction up to " +
               quantityText(q(k.zener.hottest, "°C")) + ".";
    return out;
}

Finding trimReach(const CircuitFigures& f, const Corners& k) {
    Finding out =
        makeFinding("trim-reach", "Trim reach", Severity::Ok, q(k.worstReach, "V"), q(0, "V"));
    out.text =
        k.worstReach >= 0
            ? "R4 trims the output to " + quantityText(q(f.vOut, "V")) +
                  " from every corner, with " + quantityText(out.figure) + " to spare at the worst."
            : "At the worst corner R4 cannot trim the output to " + quantityText(q(f.vOut, "V")) +
                  ": it falls " + quantityText(q(-k.worstReach, "V")) + " short.";
    if (k.worstReach < 0) out.severity = Severity::Warning;
    return out;
}

Finding currentLimit(const CircuitFigures& f, const ReviewAssumptions& a) {
    Finding out =
        makeFinding("current-limit", "Current limit", Severity::Warning, q(a.vinMax * f.iQ1, "W"));
    out.text = "Nothing limits the current into a short: Q1 then has the whole " +
               quantityText(q(a.vinMax, "V")) + " across it, " + quantityText(out.figure) + " at " +
               quantityText(q(f.iQ1, "A")) + " and more as the current rises unchecked.";
    return out;
}

}  // namespace

void addOperatingFindings(const RegulatorDesign& design, const CircuitFigures& f,
                          const ReviewedParts& parts, const ReviewAssumptions& a,
                          std::vector<Finding>& out) {
    out.push_back(headroom(design, f, parts.ic1));
    out.push_back(inputWindow(design, f, parts.ic1, a));
    out.push_back(opAmpSupply(parts.ic1, a));
    addOutputFindings(design, f, parts.classes, a.ambient, out);
    out.push_back(currentLimit(f, a));
}

void addOutputFindings(const RegulatorDesign& design, const CircuitFigures& f,
                       const PartClasses& classes, double ambient, std::vector<Finding>& out) {
    const Corners k = corners(design, f, classes, ambient);
    out.push_back(spread(f, k));
    out.push_back(trimReach(f, k));
}

}  // namespace trevant

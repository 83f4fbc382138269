#include <algorithm>

#include "review/findings.h"
#include "review/quantity_text.h"
#include "review/review_text.h"

namespace trevant {

namespace {

// The smallest class that carries `need` when run at `derating` of its rating; 0 for none.
// A need exactly at the limit fits: 6 V across 120 ohms is 0.3 W, 60 % of 1/2 W, whatever the
// last bit of the double says.
double classFor(const std::vector<double>& classes, double need, double derating) {
    for (double rating : classes) {
        if (need <= rating * derating * (1 + 1e-9)) return rating;
    }
    return 0;
}

std::string wattsText(double watts) {
    return classText({watts, "W"});
}

// A part's power and the class to buy for it. A class above the one a parts list implies is
// a warning: whoever builds from the list alone buys the smaller part.
Finding powerFinding(std::string key, std::string who, double power,
                     const std::vector<double>& classes, double standard, double derating,
                     const std::string& where = "") {
    Finding out = makeFinding(key, who + " power", Severity::Ok, {power, "W"});
    const double rating = classFor(classes, power, derating);
    const std::string share = quantityText({derating * 100, "%"});
    if (rating == 0) {
        out.severity = Severity::Unsafe;
        out.text = who + " takes " + quantityText(out.figure) + ", more than the largest class (" +
                   wattsText(classes.empty() ? 0 : classes.back()) + ") carries at " + share + ".";
        return out;
    }
    out.limit = Quantity{rating * derating, "W"};
    out.fixWhat = "buy";
    out.fix = Quantity{rating, "W"};
    const std::string whoTakes =
        key == "divider-power" ? "R2, R3 and R4 each take at most " : who + " takes ";
    out.text = whoTakes + quantityText(out.figure) + where + ": buy " + wattsText(rating) +
               " (run at most " + share + " of its rating).";
    if (rating > standard) out.severity = Severity::Warning;
    return out;
}

Finding capacitorVoltage(const CircuitFigures& f, const PartClasses& c,
                         const ReviewAssumptions& a) {
    // A shorted pass transistor puts the whole input on the output.
    const double need = std::max(f.vOut / c.capacitorDerating, a.vinMax);
    Finding out = makeFinding("c1-voltage", "C1 voltage", Severity::Ok, {need, "V"});
    const auto rating = std::find_if(c.capacitorVolts.begin(), c.capacitorVolts.end(),
                                     [&](double v) { return v >= need; });
    if (rating == c.capacitorVolts.end()) {
        out.severity = Severity::Unsafe;
        out.text = "C1 must stand " + quantityText(out.figure) + ", above every standard rating.";
        return out;
    }
    out.fixWhat = "buy";
    out.fix = Quantity{*rating, "V"};
    out.text = "C1 holds " + quantityText({f.vOut, "V"}) +
               " and the whole input if Q1 fails short: " + "buy 100 µF, " +
               quantityText(*out.fix) + ".";
    return out;
}

// R1 and D1 at the worst tolerance corner with the output trimmed to V: R1 at its lowest
// value, the zener anywhere within its range in the circuit. R1's voltage is V less the
// zener's, so R1 takes most with the zener low; D1's power, Vz (V - Vz) / R1, is greatest
// where Vz is nearest V / 2.
struct ReferencePower {
    double r1 = 0;
    double d1 = 0;
};

ReferencePower referencePower(const RegulatorDesign& design, const CircuitFigures& f,
                              const PartClasses& c, double ambient) {
    if (design.r1Value <= 0) return {};
    const double r1 = design.r1Value * (1 - resistorToleranceFraction(design.tolerancePercent));
    const ZenerRange zener = zenerRange(design, c, ambient);
    const double vzLow = zener.low;
    const double vzMid = std::clamp(f.vOut / 2, vzLow, zener.high);
    const double acrossR1 = std::max(f.vOut - vzLow, 0.0);
    return {acrossR1 * acrossR1 / r1, vzMid * std::max(f.vOut - vzMid, 0.0) / r1};
}

}  // namespace

void addPassiveFindings(const RegulatorDesign& design, const CircuitFigures& f,
                        const PartClasses& c, const ReviewAssumptions& a,
                        std::vector<Finding>& out) {
    const double q1Base = f.vOut + kBaseEmitterDrop;
    const double largestLeg =
        std::max({double(design.r2Value), double(design.r3Value), double(design.r4Value)});
    const ReferencePower worst = referencePower(design, f, c, a.ambient);
    const std::string corner = " at the worst tolerance corner, trimmed";
    out.push_back(powerFinding("d1-power", "D1", worst.d1, c.zenerWatts, c.zenerDefault,
                               c.zenerDerating, corner));
    out.push_back(powerFinding("r1-power", "R1", worst.r1, c.resistorWatts, c.resistorDefault,
                               c.resistorDerating, corner));
    out.push_back(powerFinding("r5-power", "R5",
                               design.r5Value > 0 ? q1Base * q1Base / design.r5Value : 0,
                               c.resistorWatts, c.resistorDefault, c.resistorDerating));
    out.push_back(powerFinding("divider-power", "Divider", f.iDivider * f.iDivider * largestLeg,
                               c.resistorWatts, c.resistorDefault, c.resistorDerating));
    out.push_back(capacitorVoltage(f, c, a));
}

}  // namespace trevant

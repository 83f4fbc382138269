#include "complete/complete_review.h"

#include "complete/complete_circuit.h"
#include "complete/complete_parts.h"
#include "complete/current_limit.h"
#include "complete/pass_stage.h"
#include "complete/small_signal.h"
#include "review/findings.h"
#include "review/quantity_text.h"
#include "review/review_text.h"

namespace trevant {

namespace {

Quantity q(double value, const char* unit) {
    return {value, unit};
}

std::string t(double value, const char* unit) {
    return quantityText(q(value, unit));
}

// The pass transistors' references, "Q1" or "Q101-Q105", and the emitter resistors',
// "R601-R605" (in parallel only).
std::string passRange(const CompleteDesign& c) {
    return c.pass.count == 1 ? "Q1"
                             : passReference(c, 0) + "-" + passReference(c, c.pass.count - 1);
}
std::string emitterRange(const CompleteDesign& c) {
    return "R6" + passNumber(0) + "-R6" + passNumber(c.pass.count - 1);
}

std::string passNames(const CompleteDesign& c, const CompleteParts& p) {
    if (c.pass.count == 1) return "Q1 (" + p.passName + ")";
    return passRange(c) + " (" + std::to_string(c.pass.count) + " × " + p.passName + ")";
}

Finding passHeatsink(const CompleteDesign& c, const CompleteParts& p, const ReviewAssumptions& a) {
    Finding out = makeFinding("q1-heatsink", passRange(c) + " heatsink", Severity::Warning,
                              q(c.pass.power, "W"));
    out.fixWhat = "heatsink of at most";
    out.fix = q(c.pass.sink, "°C/W");
    out.text = passNames(c, p) + " dissipate " + t(c.pass.power, "W") + " at full load with " +
               t(c.vinHigh, "V") + " in, and up to " + t(c.limit.shortPower, "W") +
               " into a short: on one heatsink of " + t(c.pass.sink, "°C/W") +
               " or less each junction stays below " + t(std::min(a.tjMax, p.pass.tjMax), "°C") +
               " at " + t(a.ambient, "°C") + ".";
    if (c.pass.sink <= 0) {
        out.severity = Severity::Unsafe;
        out.fixWhat.clear();
        out.fix.reset();
    }
    return out;
}

Finding passShare(const CompleteDesign& c, const CompleteParts& p, const ReviewAssumptions& a) {
    const double vce = c.vinHigh - c.vOut;
    const double allowed = std::min(p.pass.icMax, safeCurrent(p.pass, vce));
    Finding out = makeFinding("q1-share", "Pass stage", Severity::Ok, q(c.pass.shareHigh, "A"),
                              q(allowed, "A"));
    out.text = c.pass.count == 1
                   ? "One " + p.passName + " carries " + t(c.iTotal, "A")
                   : std::to_string(c.pass.count) + " " + p.passName + " in parallel, each with " +
                         ohmsText(c.pass.emitterOhms) + " in its emitter: at a " +
                         t(completeassumption::kVbeSpread, "V") +
                         " spread of their base-emitter voltages the most one carries is " +
                         t(c.pass.shareHigh, "A") + " of " + t(c.iTotal, "A");
    out.text += "; at " + t(vce, "V") + " across it its rating and safe operating area allow " +
                t(allowed, "A") + ".";
    if (!passFits(c.pass, {c.vOut, c.iTotal}, c.vinHigh, p.pass, a))
        out.severity = Severity::Unsafe;
    return out;
}

std::string limitRange(double low, double high) {
    return t(low, "A") + " to " + t(high, "A");
}

Finding currentLimit(const CompleteDesign& c, const CompleteParts& p) {
    const CurrentLimit& l = c.limit;
    Finding out = makeFinding("current-limit", "Current limit", Severity::Ok, q(l.shortHigh, "A"),
                              q(l.kneeLow, "A"));
    out.text = "R7 (" + ohmsText(l.senseOhms) + ") and Q3 (" + p.smallName +
               ") hold the current at " + limitRange(l.kneeLow, l.kneeHigh) + " at " +
               t(c.vOut, "V") + " out, above the " + t(c.iTotal, "A") +
               " of the load, R1 and the divider at every corner";
    out.text += l.foldback ? "; R8 and R9 fold it back to " + limitRange(l.shortLow, l.shortHigh) +
                                 " into a short"
                           : ", and into a short";
    out.text += ": the pass stage takes up to " + t(l.shortPower, "W") + " there with " +
                t(c.vinHigh, "V") + " in, each transistor inside its safe operating area.";
    if (!l.survives) {
        out.severity = Severity::Unsafe;
        out.text += " It is not: no limit of the sizes tried keeps it there.";
    }
    return out;
}

Finding driver(std::string key, std::string name, const DriverStage& s, const CompleteParts& p,
               const ReviewAssumptions& a) {
    const TransistorRatings& r = driverRatings(p, s.size);
    Finding out = makeFinding(key, name + " (" + s.part + ")", Severity::Ok, q(s.power, "W"),
                              q(r.icMax, "A"));
    out.text = name + " (" + s.part + ") passes up to " + t(s.current, "A") + " (rated " +
               t(r.icMax, "A") + ") and dissipates up to " + t(s.power, "W") + ": ";
    if (s.current > r.icMax || s.sink < 0) {
        out.severity = Severity::Unsafe;
        out.text += "more than it can take.";
    } else if (s.sink > 0) {
        out.severity = Severity::Warning;
        out.fixWhat = "heatsink of at most";
        out.fix = q(s.sink, "°C/W");
        out.text += "it needs a heatsink of " + t(s.sink, "°C/W") + " or less of its own at " +
                    t(a.ambient, "°C") + ".";
    } else {
        out.text += "no heatsink needed.";
    }
    return out;
}

Finding loopStability(const CompleteDesign& c) {
    const Compensation& k = c.compensation;
    Finding out = makeFinding("loop-stability", "Loop stability", Severity::Ok,
                              q(k.phaseMargin, "°"), q(60, "°"));
    out.text = "C2 (" + faradsText(k.farads) + ")" +
               (k.wiperFarads > 0 ? " and C3 (" + faradsText(k.wiperFarads) + ")" : "") +
               (k.wiperFarads > 0 ? " make" : " makes") +
               " IC1 an integrator: by the small-signal model the loop crosses over at " +
               t(k.crossover, "Hz") + " with " + t(k.phaseMargin, "°") +
               " of phase margin at the worst corner (" + k.worstCorner +
               "), over IC1 at a third to three times its model's speed and C1's series " +
               "resistance from 0.03 to 1.86 Ω; C4 (" + faradsText(smallsignal::kPinCompensation) +
               ") at IC1's compensation pins keeps IC1 itself stable around C2.";
    if (k.phaseMargin < 60) out.severity = Severity::Warning;
    if (k.phaseMargin < 45) out.severity = Severity::Unsafe;
    return out;
}

Finding startUp(const CompleteDesign& c) {
    Finding out = makeFinding("start-up", "Start-up", Severity::Ok, q(c.startOhms, "Ω"));
    out.text = "R10 (" + ohmsText(c.startOhms) +
               ") from the input turns the driver chain on with 0 V out, so the regulator " +
               "cannot rest there; IC1 takes the " + t(c.startSink, "A") +
               " it feeds once the output is up.";
    return out;
}

Finding protection(const CompleteDesign& c, const CompleteParts& p) {
    Finding out = makeFinding("protection", "Protection", Severity::Ok, q(c.vinHigh - c.vOut, "V"),
                              q(p.diode.vrrm, "V"));
    out.text = "D2 (1N4001, " + t(p.diode.vrrm, "V") +
               ") from the output to the input lets C1 discharge into the input when the " +
               "input falls; D3 from the output to the driver chain keeps every base-emitter " +
               "junction within a diode drop of forward while C1 holds the output; R11 and " +
               "R12 keep what flows into IC1's inputs then below " +
               t(c.vOut / completeassumption::kInputOhms, "A") + ".";
    if (c.vinHigh > p.diode.vrrm) out.severity = Severity::Unsafe;
    return out;
}

Finding resistorPowerFinding(const RegulatorDesign& d, const CompleteDesign& c,
                             const PartClasses& k, const std::string& ref) {
    const double watts = resistorPower(d, c, ref);
    // R6 stands for the emitter resistors, each of which takes as much.
    const std::string name = ref == "R2" ? "Divider" : ref == "R6" ? emitterRange(c) : ref;
    Finding out = makeFinding(ref == "R2" ? "divider-power" : "r" + ref.substr(1) + "-power",
                              name + " power", Severity::Ok, q(watts, "W"));
    const auto rating = resistorClass(k, watts);
    const std::string who = ref == "R2"   ? "R2, R3 and R4 each take at most "
                            : ref == "R6" ? name + " each take "
                                          : ref + " takes ";
    if (!rating) {
        out.severity = Severity::Unsafe;
        out.text = who + t(watts, "W") + ", more than any class carries.";
        return out;
    }
    out.limit = q(*rating * k.resistorDerating, "W");
    out.fixWhat = "buy";
    out.fix = q(*rating, "W");
    out.text = who + t(watts, "W") + ": buy " + classText(*out.fix) + ".";
    return out;
}

Finding inputRange(const CompleteDesign& c, const ReviewAssumptions& a) {
    Finding out = makeFinding("input-window", "Input range", Severity::Ok, q(c.lowestInput, "V"),
                              q(c.highestInput, "V"));
    const std::string sense = c.pass.count == 1 ? "R7" : emitterRange(c) + " and R7";
    out.text = "It regulates from " + t(c.lowestInput, "V") +
               " in (IC1's output swing and the drops of the driver chain, " + sense +
               " included) and every part survives up to " + t(c.highestInput, "V") +
               ", the heatsinks sized for " + t(c.vinHigh, "V") + ".";
    if (c.vinHigh > a.vinMax + 1e-9) {
        out.severity = Severity::Warning;
        out.fixWhat = "lowest input";
        out.fix = q(c.lowestInput, "V");
        out.text += " The input must be at least " + t(c.lowestInput, "V") + ", above " +
                    t(a.vinMax, "V") + ": the parts are judged at that.";
    }
    if (c.highestInput < c.vinHigh - 1e-9) out.severity = Severity::Unsafe;
    return out;
}

Finding capacitor(const CompleteDesign& c) {
    Finding out = makeFinding("c1-voltage", "C1 voltage", Severity::Ok, q(c.c1Volts, "V"));
    out.fixWhat = "buy";
    out.fix = q(c.c1Volts, "V");
    out.text = "C1 holds " + t(c.vOut, "V") + " and the whole input if a pass transistor fails " +
               "short: buy 100 µF, " + t(c.c1Volts, "V") +
               (c.negative ? ", its + to common." : ", its + to the output.");
    if (c.c1Volts <= 0) out.severity = Severity::Unsafe;
    return out;
}

Finding zenerPower(const RegulatorDesign& d, const CompleteDesign& c, const PartClasses& k) {
    const double vz = c.vOut / 2;
    const double watts = d.r1Value > 0 ? vz * (c.vOut - vz) / d.r1Value : 0;
    Finding out = makeFinding("d1-power", "D1 power", Severity::Unsafe, q(watts, "W"));
    out.text = "D1 takes " + t(watts, "W") + ", more than any class carries.";
    for (double rating : k.zenerWatts) {
        if (watts > rating * k.zenerDerating * (1 + 1e-9)) continue;
        out.severity = Severity::Ok;
        out.limit = q(rating * k.zenerDerating, "W");
        out.fixWhat = "buy";
        out.fix = q(rating, "W");
        out.text = "D1 takes " + t(watts, "W") + ": buy " + classText(*out.fix) + ".";
        break;
    }
    return out;
}

void resistorFindings(const RegulatorDesign& d, const CompleteDesign& c, const PartClasses& k,
                      std::vector<Finding>& out) {
    out.push_back(zenerPower(d, c, k));
    std::vector<std::string> refs = {"R1", "R5", "R2", "R7", "R8", "R10"};
    if (c.pass.count > 1) refs.push_back("R6");
    if (c.limit.foldback) refs.push_back("R9");
    if (!c.preDriver.part.empty()) refs.push_back("R13");
    for (const std::string& ref : refs) out.push_back(resistorPowerFinding(d, c, k, ref));
}

}  // namespace

DesignReview reviewComplete(const RegulatorDesign& d, const CompleteDesign& c,
                            const CompleteParts& p, const ReviewAssumptions& a) {
    DesignReview review;
    review.assumptions = a;
    auto& out = review.findings;
    out.push_back(passHeatsink(c, p, a));
    out.push_back(passShare(c, p, a));
    out.push_back(currentLimit(c, p));
    out.push_back(driver("q2-driver", "Q2", c.driver, p, a));
    if (!c.preDriver.part.empty()) out.push_back(driver("q4-pre-driver", "Q4", c.preDriver, p, a));
    out.push_back(loopStability(c));
    out.push_back(startUp(c));
    out.push_back(protection(c, p));
    out.push_back(capacitor(c));
    resistorFindings(d, c, p.classes, out);
    out.push_back(inputRange(c, a));
    addOutputFindings(d, circuitFigures(d, p.pass, a), p.classes, a.ambient, out);
    for (const Finding& f : out) {
        if (f.severity > review.verdict) review.verdict = f.severity;
    }
    return review;
}

}  // namespace trevant

#include <algorithm>

#include "review/findings.h"
#include "review/quantity_text.h"

namespace trevant {

namespace {

Quantity q(double value, const char* unit) {
    return {value, unit};
}

std::string inputText(const ReviewAssumptions& a) {
    return quantityText(q(a.vinMax, "V")) + " in";
}

Finding q1Current(const CircuitFigures& f, const TransistorRatings& q1) {
    Finding out =
        makeFinding("q1-current", "Q1 current", Severity::Ok, q(f.iQ1, "A"), q(q1.icMax, "A"));
    out.text = "Q1 carries " + quantityTextBeside(out.figure, *out.limit) +
               " (the load, R1 and the divider); " + "its continuous rating is " +
               quantityText(*out.limit) + ".";
    if (f.iQ1 > q1.icMax) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest load current";
        out.fix = q(q1.icMax - f.iR1 - f.iDivider, "A");
        out.text +=
            " Within it up to a load of " + quantityTextBeside(*out.fix, q(f.iLoad, "A")) + ".";
    }
    return out;
}

Finding q1Dissipation(const CircuitFigures& f, const TransistorRatings& q1,
                      const ReviewAssumptions& a) {
    Finding out = makeFinding("q1-dissipation", "Q1 dissipation", Severity::Ok, q(f.pQ1, "W"),
                              q(q1.pdCase, "W"));
    const std::string drop = "Q1 drops " + quantityText(q(f.vceQ1, "V")) + " at " +
                             quantityText(q(f.iQ1, "A")) + " with " + inputText(a) + ": " +
                             quantityText(out.figure) + " against its rating of " +
                             quantityText(*out.limit);
    out.text = drop + " with the case held at 25 °C.";
    if (f.pQ1 > q1.pdCase) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest input";
        out.fix = q(f.vOut + q1.pdCase / f.iQ1, "V");
        out.text = "Q1 would be destroyed: it" + drop.substr(2) +
                   " even with its case held at 25 °C. " + "Within its rating up to " +
                   quantityText(*out.fix) + " in.";
    }
    return out;
}

Finding q1SafeArea(const CircuitFigures& f, const TransistorRatings& q1) {
    const double vce = std::max(f.vceQ1, 0.0);
    const double allowed = safeCurrent(q1, vce);
    Finding out = makeFinding("q1-soa", "Q1 safe operating area", Severity::Ok, q(f.iQ1, "A"),
                              q(allowed, "A"));
    out.text = "At " + quantityText(q(vce, "V")) + " across it Q1's safe operating area allows " +
               quantityText(*out.limit) + " (DC, 25 °C case); it carries " +
               quantityText(out.figure) + ".";
    if (f.iQ1 > allowed) {
        out.severity = Severity::Unsafe;
        if (f.iQ1 <= q1.icMax) {
            const double vceFix =
                largestHolding(0.0, q1.vceo, [&](double v) { return safeCurrent(q1, v) >= f.iQ1; });
            out.fixWhat = "highest input";
            out.fix = q(f.vOut + vceFix, "V");
            out.text += " Inside it up to " + quantityText(*out.fix) + " in.";
        }
    }
    return out;
}

// Whether a transistor's junction stays below its limit in free air, on a heatsink, or not
// at all, at the power it dissipates.
Finding thermal(std::string key, std::string name, double power, double current, double emitter,
                const TransistorRatings& part, const ReviewAssumptions& a) {
    const double tj = std::min(a.tjMax, part.tjMax);
    const double rise = tj - a.ambient;
    const double bestSink = rise / (part.thetaJc + a.caseToSink);
    Finding out =
        makeFinding(key, name + " heatsink", Severity::Ok, q(power, "W"), q(bestSink, "W"));
    if (power <= 0 || (part.thetaJa > 0 && power * part.thetaJa <= rise)) {
        out.text = name + " dissipates " + quantityText(out.figure) + ": no heatsink needed at " +
                   quantityText(q(a.ambient, "°C")) + ".";
        return out;
    }
    const double sink = rise / power - part.thetaJc - a.caseToSink;
    if (sink <= 0) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest input";
        out.fix = q(emitter + bestSink / current, "V");
        out.text = name + " dissipates " + quantityText(out.figure) +
                   ": no heatsink will do, since even a perfect one holds its junction below " +
                   quantityText(q(tj, "°C")) + " only up to " + quantityText(*out.limit) +
                   ". With a perfect heatsink up to " + quantityText(*out.fix) + " in.";
        return out;
    }
    out.severity = Severity::Warning;
    out.fixWhat = "heatsink of at most";
    out.fix = q(sink, "°C/W");
    out.text = name + " dissipates " + quantityText(out.figure) + ": it needs a heatsink of " +
               quantityText(*out.fix) + " or less to stay below " + quantityText(q(tj, "°C")) +
               " at " + quantityText(q(a.ambient, "°C")) + ".";
    return out;
}

Finding q2Current(const CircuitFigures& f, const TransistorRatings& q1,
                  const TransistorRatings& q2) {
    Finding out =
        makeFinding("q2-current", "Q2 current", Severity::Ok, q(f.iQ2, "A"), q(q2.icMax, "A"));
    out.text = "At Q1's lowest gain of " + quantityText(q(f.q1Gain, "")) + " Q2 must pass " +
               quantityTextBeside(out.figure, *out.limit) + "; its rating is " +
               quantityText(*out.limit) + ".";
    if (f.iQ2 > q2.icMax) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest load current";
        out.fix =
            q(largestHolding(0.0, f.iLoad,
                             [&](double load) { return driverCurrent(f, q1, load) <= q2.icMax; }),
              "A");
        out.text +=
            " Within it up to a load of " + quantityTextBeside(*out.fix, q(f.iLoad, "A")) + ".";
    }
    return out;
}

// Q2 is a TO-92, which takes no practical heatsink: its junction is judged in free air,
// through its junction-to-ambient resistance.
Finding q2FreeAir(const CircuitFigures& f, const TransistorRatings& q2,
                  const ReviewAssumptions& a) {
    const double tjLimit = std::min(a.tjMax, q2.tjMax);
    const double rise = tjLimit - a.ambient;
    const double tj = a.ambient + f.pQ2 * q2.thetaJa;
    Finding out = makeFinding("q2-dissipation", "Q2 dissipation", Severity::Ok, q(f.pQ2, "W"),
                              q(rise / q2.thetaJa, "W"));
    const double highest = f.vOut + kBaseEmitterDrop + rise / (q2.thetaJa * std::max(f.iQ2, 1e-12));
    out.text = "Q2 dissipates " + quantityText(out.figure) +
               " in free air (a TO-92 takes no practical heatsink): its junction reaches " +
               quantityText(q(tj, "°C")) + " at " + quantityText(q(a.ambient, "°C")) +
               " around it, against its limit of " + quantityText(q(tjLimit, "°C")) + ".";
    if (tj > tjLimit) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest input";
        out.fix = q(highest, "V");
        out.text += " Within it up to " + quantityText(*out.fix) + " in.";
    } else if (f.iQ2 > 0) {
        out.text += " It stays within it up to " + quantityText(q(highest, "V")) + " in.";
    }
    return out;
}

Finding q2Dissipation(const CircuitFigures& f, const TransistorRatings& q2,
                      const ReviewAssumptions& a) {
    const bool inAir = q2.thetaJa > 0;
    Finding out =
        inAir ? q2FreeAir(f, q2, a)
              : thermal("q2-dissipation", "Q2", f.pQ2, f.iQ2, f.vOut + kBaseEmitterDrop, q2, a);
    out.subject = "Q2 dissipation";
    if (f.pQ2 > q2.pdCase) {
        // Unsafe whatever its mounting; the input that puts it right is the lower of the
        // one that brings it within its rating and the one its junction allows.
        const double withinRating = f.vOut + kBaseEmitterDrop + q2.pdCase / f.iQ2;
        const bool junctionFirst =
            out.fixWhat == "highest input" && out.fix && out.fix->value < withinRating;
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest input";
        out.fix = q(junctionFirst ? out.fix->value : withinRating, "V");
        const char* junctionText = inAir ? "In free air up to " : "With a perfect heatsink up to ";
        out.text = "Q2 would be destroyed: it dissipates " + quantityText(out.figure) +
                   " against its rating of " + quantityText(q(q2.pdCase, "W")) +
                   " even with its case held at 25 °C. " +
                   (junctionFirst ? junctionText : "Within its rating up to ") +
                   quantityText(*out.fix) + " in.";
    }
    return out;
}

Finding transistorVoltage(const ReviewedParts& parts, const ReviewAssumptions& a) {
    const double vceo = std::min(parts.q1.vceo, parts.q2.vceo);
    Finding out =
        makeFinding("vce", "Q1 and Q2 voltage", Severity::Ok, q(a.vinMax, "V"), q(vceo, "V"));
    out.text = "A short at the output puts up to " + quantityText(out.figure) +
               " across Q1 and Q2, rated " + quantityText(*out.limit) + ".";
    if (a.vinMax > vceo) {
        out.severity = Severity::Unsafe;
        out.fixWhat = "highest input";
        out.fix = q(vceo, "V");
    }
    return out;
}

}  // namespace

void addTransistorFindings(const CircuitFigures& f, const ReviewedParts& parts,
                           const ReviewAssumptions& a, std::vector<Finding>& out) {
    out.push_back(q1Dissipation(f, parts.q1, a));
    out.push_back(q1Current(f, parts.q1));
    out.push_back(q1SafeArea(f, parts.q1));
    out.push_back(thermal("q1-heatsink", "Q1", f.pQ1, f.iQ1, f.vOut, parts.q1, a));
    out.push_back(q2Current(f, parts.q1, parts.q2));
    out.push_back(q2Dissipation(f, parts.q2, a));
    out.push_back(transistorVoltage(parts, a));
}

}  // namespace trevant

#include <algorithm>
#include <cmath>

#include "console/decimal_text.h"
#include "review/findings.h"
#include "review/loop_report.h"
#include "review/quantity_text.h"
#include "review/simulation.h"

namespace trevant {

namespace {

constexpr double kShare = 0.01;  // the simulated output's bound, as the report judges it

Finding loopFinding(const RegulatorDesign& design, const SimulationReport& r) {
    const CornerLoop& worst = r.loop->worstCorner();
    const LoopMargins& m = *worst.margins;
    Finding out = makeFinding("loop-stability", "Loop stability", loopSeverity(*r.loop),
                              {m.phaseMargin, "°"}, Quantity{kPhaseMarginBound, "°"});
    const std::string corners = std::to_string(r.loop->corners.size());
    out.text = fixedText(m.phaseMargin, 0) + "° at " + frequencyText(m.crossover) +
               ", the worst of " + corners + " corners (" + cornerName(design, worst.corner) + ")";
    if (m.phaseMargin < 0) {
        out.text += ": it oscillates.";
    } else if (m.phaseMargin < kPhaseMarginBound) {
        out.text += ": it rings after every step.";
    } else {
        out.text += ".";
    }
    if (out.severity != Severity::Ok && r.loopFix) {
        out.fixWhat = "compensation capacitor";
        out.fix = Quantity{*r.loopFix * 1e9, "nF"};
        out.text += " " + capacitanceText(*r.loopFix) +
                    " at IC1's compensation pins holds 45° at every corner.";
    }
    return out;
}

Finding dropoutFinding(const SimulationReport& r) {
    const double off = std::fabs(r.lowInputFullLoad - r.setOutput);
    Finding out = makeFinding("simulated-dropout", "Simulated lowest input", Severity::Ok,
                              {std::fabs(r.lowInputFullLoad), "V"},
                              Quantity{kShare * std::fabs(r.setOutput), "V"});
    out.text = quantityText(out.figure) + " at " + quantityText({r.lowestInput, "V"}) +
               " in and full load";
    if (off > kShare * std::fabs(r.setOutput)) {
        out.severity = Severity::Warning;
        out.text += ", more than 1 % below what its parts set: it drops out.";
    } else {
        out.text += ", within 1 % of what its parts set.";
    }
    return out;
}

Finding regulationFinding(const RegulatorDesign& design, const SimulationReport& r) {
    const double worst = std::max(std::fabs(r.lineRegulation), std::fabs(r.loadRegulation));
    const double bound = kShare * designVoltage(design.outputVoltage);
    Finding out = makeFinding("simulated-regulation", "Simulated regulation", Severity::Ok,
                              {worst * 1000, "mV"}, Quantity{bound * 1000, "mV"});
    out.text = "Line and load regulation at most " + quantityText(out.figure) +
               " (1 % of V: " + quantityText(*out.limit) + ").";
    if (worst > bound) out.severity = Severity::Warning;
    return out;
}

std::string eventText(const TransientEvent& e) {
    if (e.oscillates) {
        return e.name + ": oscillates, " + quantityText({e.peakToPeak, "V"}) + " p-p at " +
               frequencyText(e.frequency);
    }
    return e.name + ": " +
           (e.settle ? "settles in " + quantityText({*e.settle * 1e6, "µs"})
                     : std::string("does not settle within 1 ms"));
}

Finding transientFinding(const TransientReport& t) {
    Finding out =
        makeFinding("simulated-transients", "Simulated transients", Severity::Ok, {0, "V"});
    std::string text;
    for (const TransientEvent& e : t.events) {
        if (e.oscillates) out.severity = Severity::Unsafe;
        if (!e.oscillates && !e.settle && out.severity == Severity::Ok)
            out.severity = Severity::Warning;
        out.figure.value = std::max(out.figure.value, std::max(e.dip, e.overshoot));
        text += (text.empty() ? "" : "; ") + eventText(e);
    }
    out.text = text + ".";
    return out;
}

}  // namespace

void joinSimulation(DesignReview& review, const RegulatorDesign& design,
                    const SimulationReport& report) {
    if (report.loop) review.findings.push_back(loopFinding(design, report));
    review.findings.push_back(dropoutFinding(report));
    review.findings.push_back(regulationFinding(design, report));
    if (report.transients) review.findings.push_back(transientFinding(*report.transients));
    for (const Finding& finding : review.findings) {
        if (finding.severity > review.verdict) review.verdict = finding.severity;
    }
}

}  // namespace trevant

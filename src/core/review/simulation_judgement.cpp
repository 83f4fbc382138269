#include "review/simulation_judgement.h"

#include <algorithm>
#include <cmath>

#include "review/quantity_text.h"

namespace trevant {

namespace {

struct Judgement {
    Severity severity = Severity::Ok;
    std::string limit;
};

std::string volts(double v) {
    return quantityText({v, "V"});
}

// Within `share` of `target` (both signed as the circuit has them).
Judgement near(double value, double target, double share, const char* what) {
    const bool within = std::fabs(value - target) <= share * std::fabs(target);
    return {within ? Severity::Ok : Severity::Warning,
            std::string(what) + " ± " + quantityText({share * 100, "%"})};
}

Judgement change(double delta, double designVolts) {
    const double bound = kRegulationShare * designVolts;
    return {std::fabs(delta) <= bound ? Severity::Ok : Severity::Warning,
            "± " + quantityText({bound * 1000, "mV"}) + " (1 % of V)"};
}

Judgement trim(const SimulationReport& r, double designVolts) {
    // std::minmax hands back references: to named values, not to temporaries gone by the
    // next line.
    const double atR2 = std::fabs(r.trimAtR2), atR3 = std::fabs(r.trimAtR3);
    const auto [low, high] = std::minmax(atR2, atR3);
    const bool reaches = low <= designVolts && designVolts <= high;
    return {reaches ? Severity::Ok : Severity::Warning, "reaches " + volts(designVolts)};
}

Judgement step(const SimulationReport& r) {
    const bool dip =
        std::fabs(r.stepExcursion - r.stepBefore) <= kStepShare * std::fabs(r.setOutput);
    const bool back =
        std::fabs(r.stepAfter - r.setOutput) <= kRegulationShare * std::fabs(r.setOutput);
    return {dip && back ? Severity::Ok : Severity::Warning, "± 5 %, then ± 1 % of set"};
}

}  // namespace

std::vector<ReportFigure> judgedSimulation(const SimulationReport& r, double designVolts,
                                           double q1Rating) {
    const double sign = r.setOutput < 0 ? -1 : 1;
    const Judgement judged[] = {
        near(r.setOutput, sign * designVolts, kSetShare,
             ("V = " + volts(sign * designVolts)).c_str()),
        near(r.lowInputNoLoad, r.setOutput, kRegulationShare, "set"),
        near(r.lowInputFullLoad, r.setOutput, kRegulationShare, "set"),
        near(r.highInputNoLoad, r.setOutput, kRegulationShare, "set"),
        near(r.highInputFullLoad, r.setOutput, kRegulationShare, "set"),
        change(r.lineRegulation, designVolts),
        change(r.loadRegulation, designVolts),
        trim(r, designVolts),
        {r.q1Dissipation <= q1Rating ? Severity::Ok : Severity::Unsafe,
         "≤ " + quantityText({q1Rating, "W"}) + " (25 °C case)"},
        step(r),
    };
    std::vector<ReportFigure> out;
    std::size_t i = 0;
    for (auto& [label, value] : simulationFigures(r)) {
        const Judgement& j = judged[std::min(i++, std::size(judged) - 1)];
        out.push_back({std::move(label), std::move(value), j.severity, j.limit});
    }
    return out;
}

}  // namespace trevant

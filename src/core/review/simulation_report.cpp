#include <cmath>
#include <string>

#include "console/decimal_text.h"
#include "review/loop_report.h"
#include "review/review_text.h"
#include "review/simulation.h"

namespace trevant {

namespace {

// A figure that rounds to zero at the places shown is shown as zero, without the sign of
// whatever crumb of a change the simulator left ("-0.00 mV" would read as a change).
double shownAt(double value, double places) {
    return std::fabs(value) * places < 0.5 ? 0.0 : value;
}

std::string volts(double value) {
    return fixedText(shownAt(value, 1e3), 3) + " V";
}
std::string millivolts(double value) {
    const std::string text = fixedText(shownAt(value * 1000, 1e2), 2);
    return (text.front() == '-' ? text : "+" + text) + " mV";
}

// The farther from `from` of the two extremes.
double excursion(double from, double low, double high) {
    return std::fabs(low - from) >= std::fabs(high - from) ? low : high;
}

// Where the divider sets the output with the wiper mid-way, signed as the circuit's output.
double setOutput(const RegulatorDesign& design) {
    const double magnitude = dividerOutput(design.polarity, design.zenerVoltage, design.r2Value,
                                           design.r3Value, design.r4Value, 0.5);
    return design.polarity == Polarity::Negative ? -magnitude : magnitude;
}

}  // namespace

SimulationReport simulationReport(const std::map<std::string, double>& values,
                                  const RegulatorDesign& design, float lowestInput,
                                  float highestInput, std::string& missing) {
    missing.clear();
    auto get = [&](const char* name) {
        auto it = values.find(name);
        if (it != values.end()) return it->second;
        if (missing.empty()) missing = name;
        return 0.0;
    };
    SimulationReport r;
    r.lowestInput = lowestInput;
    r.highestInput = highestInput;
    r.fullLoad = design.maxLoadCurrent;
    r.setOutput = setOutput(design);
    r.lowInputNoLoad = get("low_none");
    r.lowInputFullLoad = get("low_full");
    r.highInputNoLoad = get("high_none");
    r.highInputFullLoad = get("high_full");
    r.lineRegulation = r.highInputFullLoad - r.lowInputFullLoad;
    r.loadRegulation = r.highInputFullLoad - r.highInputNoLoad;
    r.trimAtR3 = get("trim_r3");
    r.trimAtR2 = get("trim_r2");
    r.q1Dissipation = get("q1_power");
    r.stepBefore = get("step_before");
    r.stepExcursion = excursion(r.stepBefore, get("step_min"), get("step_max"));
    r.stepAfter = get("step_after");
    return r;
}

std::vector<std::pair<std::string, std::string>> simulationFigures(const SimulationReport& r) {
    const bool negative = r.setOutput < 0;
    const std::string low = generalText(negative ? -r.lowestInput : r.lowestInput, 6) + " V in";
    const std::string high = generalText(negative ? -r.highestInput : r.highestInput, 6) + " V in";
    const std::string full = generalText(r.fullLoad, 6) + " A";
    return {
        {"Set by D1 and R2-R4-R3, wiper mid-way", volts(r.setOutput)},
        {"Output at " + low + ", no load", volts(r.lowInputNoLoad)},
        {"Output at " + low + ", " + full, volts(r.lowInputFullLoad)},
        {"Output at " + high + ", no load", volts(r.highInputNoLoad)},
        {"Output at " + high + ", " + full, volts(r.highInputFullLoad)},
        {"Line regulation, " + low + " to " + high, millivolts(r.lineRegulation)},
        {"Load regulation, no load to " + full, millivolts(r.loadRegulation)},
        {"Trim range, R4's wiper from end to end", volts(r.trimAtR2) + " to " + volts(r.trimAtR3)},
        {"Q1 dissipation at " + high + ", " + full, fixedText(r.q1Dissipation, 2) + " W"},
        {"Load step, no load to " + full, volts(r.stepBefore) + ", at worst " +
                                              volts(r.stepExcursion) + ", then " +
                                              volts(r.stepAfter)},
    };
}

std::string simulationText(const SimulationReport& r, const RegulatorDesign& design,
                           const DesignReview* review) {
    std::string t =
        "Simulated by ngspice; each figure is where the circuit settles after its input\n"
        "is switched on from 0 V.\n";
    const auto line = [](const std::string& label, const std::string& value) {
        return label + std::string(label.size() < 44 ? 44 - label.size() : 1, ' ') + value + "\n";
    };
    for (const auto& [label, value] : simulationFigures(r)) t += line(label, value);
    const auto loop = loopFigures(design, r);
    if (!loop.empty()) t += "\nThe loop, opened at IC1's output (two-way injection):\n";
    for (const auto& [label, value] : loop) t += line(label, value);
    const auto steps = transientFigures(r);
    if (!steps.empty()) {
        t += "\nTransients with IC1's dynamics, at the worst corner's C1 and IC1 (" +
             generalText(r.transients->corner.esr, 3) + " Ω, IC1 ×" +
             generalText(r.transients->corner.opAmpScale, 3) + "):\n";
    }
    for (const auto& [label, value] : steps) t += line(label, value);
    if (review) t += "\n" + reviewText(*review);
    return t;
}

std::string simulationJson(const SimulationReport& r, const RegulatorDesign& design,
                           const DesignReview* review) {
    const bool negative = r.setOutput < 0;
    auto n = [](double v) { return generalText(v, 9); };
    std::string j = "{\"schema\": 1, \"simulator\": \"ngspice\"";
    j += ", \"lowestInput\": " + n(negative ? -r.lowestInput : r.lowestInput);
    j += ", \"highestInput\": " + n(negative ? -r.highestInput : r.highestInput);
    j += ", \"fullLoad\": " + n(r.fullLoad);
    j += ", \"setOutput\": " + n(r.setOutput);
    j += ", \"output\": {\"lowInputNoLoad\": " + n(r.lowInputNoLoad) +
         ", \"lowInputFullLoad\": " + n(r.lowInputFullLoad) +
         ", \"highInputNoLoad\": " + n(r.highInputNoLoad) +
         ", \"highInputFullLoad\": " + n(r.highInputFullLoad) + "}";
    j += ", \"lineRegulation\": " + n(r.lineRegulation);
    j += ", \"loadRegulation\": " + n(r.loadRegulation);
    j += ", \"trimRange\": {\"wiperAtR2\": " + n(r.trimAtR2) + ", \"wiperAtR3\": " + n(r.trimAtR3) +
         "}";
    j += ", \"q1Dissipation\": " + n(r.q1Dissipation);
    j += ", \"loadStep\": {\"before\": " + n(r.stepBefore) +
         ", \"excursion\": " + n(r.stepExcursion) + ", \"after\": " + n(r.stepAfter) + "}";
    return j + loopJsonMembers(design, r, review) + "}\n";
}

std::string simulationCsv(const SimulationReport& r, const RegulatorDesign& design) {
    const bool negative = r.setOutput < 0;
    auto row = [](const char* what, double v, const char* unit) {
        return std::string(what) + "," + generalText(v, 9) + "," + unit + "\n";
    };
    std::string c = "quantity,value,unit\n";
    c += row("lowest input", negative ? -r.lowestInput : r.lowestInput, "V");
    c += row("highest input", negative ? -r.highestInput : r.highestInput, "V");
    c += row("full load", r.fullLoad, "A");
    c += row("output set by D1 and R2-R4-R3", r.setOutput, "V");
    c += row("output at lowest input and no load", r.lowInputNoLoad, "V");
    c += row("output at lowest input and full load", r.lowInputFullLoad, "V");
    c += row("output at highest input and no load", r.highInputNoLoad, "V");
    c += row("output at highest input and full load", r.highInputFullLoad, "V");
    c += row("line regulation", r.lineRegulation, "V");
    c += row("load regulation", r.loadRegulation, "V");
    c += row("output with the wiper at R2's end", r.trimAtR2, "V");
    c += row("output with the wiper at R3's end", r.trimAtR3, "V");
    c += row("Q1 dissipation", r.q1Dissipation, "W");
    c += row("load step: output before", r.stepBefore, "V");
    c += row("load step: farthest excursion", r.stepExcursion, "V");
    c += row("load step: output settled", r.stepAfter, "V");
    return c + loopCsvRows(design, r);
}

}  // namespace trevant

#include "complete/complete_simulation.h"

#include <algorithm>
#include <cmath>

#include "circuit/spice_number.h"
#include "complete/complete_circuit.h"
#include "console/decimal_text.h"
#include "review/netlist.h"

namespace trevant {

namespace {

std::string signedVolts(const CompleteDesign& c, double magnitude) {
    return spiceNumber(c.negative ? -magnitude : magnitude);
}

std::string set(const CompleteDesign& c, double vin, double load, int shorted, double step) {
    return "alterparam vin=" + signedVolts(c, vin) + "\nalterparam iload=" + spiceNumber(load) +
           "\nalterparam short=" + std::to_string(shorted) +
           "\nalterparam stepload=" + spiceNumber(step) + "\nreset\n";
}

// Each pass transistor's collector current and its collector-emitter voltage where the
// run ends, as NAME_ic_K and NAME_vce_K.
std::string passProbes(const CompleteDesign& c, const std::string& name, bool transient = true) {
    // A transient leaves vectors over time, read where they end; an operating point scalars.
    const std::string at = transient ? "[last]" : "";
    std::string text = transient ? "let last = length(v(out))-1\n" : "";
    for (int k = 0; k < c.pass.count; ++k) {
        const std::string e = c.pass.count == 1 ? "sense" : "e_" + passNumber(k);
        const std::string current =
            c.pass.count == 1 ? "(v(sense)-v(out))/" + spiceNumber(c.limit.senseOhms)
                              : "(v(" + e + ")-v(sense))/" + spiceNumber(c.pass.emitterOhms);
        text += "let " + name + "_ic_" + std::to_string(k) + " = abs(" + current + ")" + at + "\n";
        text +=
            "let " + name + "_vce_" + std::to_string(k) + " = abs(v(in)-v(" + e + "))" + at + "\n";
        text += "print " + name + "_ic_" + std::to_string(k) + " " + name + "_vce_" +
                std::to_string(k) + "\n";
    }
    return text;
}

std::string settle(const char* name) {
    return "tran 50u 40m uic\nlet last = length(v(out))-1\nlet " + std::string(name) +
           " = v(out)[last]\nprint " + name + "\n";
}

std::string_view withoutAnalysis(std::string_view netlist) {
    std::size_t end = netlist.rfind(kNetlistAnalysis);
    if (end == std::string_view::npos) end = netlist.rfind(".end");
    return end == std::string_view::npos ? netlist : netlist.substr(0, end);
}

}  // namespace

std::string completeSimulationDeck(std::string_view netlist, const RegulatorDesign& d,
                                   const CompleteDesign& c) {
    const double full = d.maxLoadCurrent;
    std::string deck(withoutAnalysis(netlist));
    deck +=
        "\n* The load step: stepload more at the design voltage, switched on in 1 µs at 40 ms.\n"
        ".param stepload=0\nBSTEP out 0 I = stepload/" +
        spiceNumber(designVoltage(d.outputVoltage)) +
        "*v(out)*0.5*(1+tanh((time-40m)/0.25u))\n.control\nset numdgt=10\n";
    deck += set(c, c.lowestInput, 0, 0, 0) + settle("low_none");
    deck += set(c, c.lowestInput, full, 0, 0) + settle("low_full");
    deck += set(c, c.vinHigh, 0, 0, 0) + settle("high_none");
    deck += set(c, c.vinHigh, full, 0, 0) + settle("high_full") + passProbes(c, "full");
    // Into a short the operating point: a transient from nothing into a milliohm is stiff
    // enough to end in a state the circuit has not.
    deck += set(c, c.vinHigh, 0, 1, 0) + "op\n" + passProbes(c, "short", false);
    deck += "let short_current = abs((v(sense)-v(out))/" + spiceNumber(c.limit.senseOhms) +
            ")\nprint short_current\n";
    deck += set(c, c.vinHigh, 0.1 * full, 0, 0.9 * full) +
            "tran 5u 50m 0 20u uic\n"
            "meas tran step_before find v(out) at=39.9m\n"
            "meas tran step_min min v(out) from=40m to=50m\n"
            "meas tran step_max max v(out) from=40m to=50m\n"
            "meas tran step_after find v(out) at=50m\n"
            "print step_before step_min step_max step_after\n";
    return deck + "quit 0\n.endc\n.end\n";
}

CompleteSimulation completeSimulation(const std::map<std::string, double>& values,
                                      const RegulatorDesign& d, const CompleteDesign& c,
                                      std::string& missing) {
    missing.clear();
    const auto get = [&](const std::string& name) {
        auto it = values.find(name);
        if (it != values.end()) return it->second;
        if (missing.empty()) missing = name;
        return 0.0;
    };
    CompleteSimulation s;
    s.lowestInput = c.lowestInput;
    s.highestInput = c.vinHigh;
    s.lowNoLoad = get("low_none");
    s.lowFullLoad = get("low_full");
    s.highNoLoad = get("high_none");
    s.highFullLoad = get("high_full");
    for (int k = 0; k < c.pass.count; ++k) {
        const std::string i = std::to_string(k);
        s.passPower += get("full_ic_" + i) * get("full_vce_" + i);
        s.passCurrent = std::max(s.passCurrent, get("full_ic_" + i));
        s.shortPower += get("short_ic_" + i) * get("short_vce_" + i);
        s.shortPassCurrent = std::max(s.shortPassCurrent, get("short_ic_" + i));
    }
    s.shortCurrent = get("short_current");
    s.stepBefore = get("step_before");
    const double low = get("step_min"), high = get("step_max");
    s.stepExcursion = std::fabs(low - s.stepBefore) >= std::fabs(high - s.stepBefore) ? low : high;
    s.stepAfter = get("step_after");
    (void)d;
    return s;
}

namespace {

std::string volts(double v) {
    return fixedText(std::fabs(v) < 5e-4 ? 0.0 : v, 3) + " V";
}

std::string amps(double a) {
    return fixedText(a, 3) + " A";
}

std::string watts(double w) {
    return fixedText(w, 2) + " W";
}

std::string inputText(const CompleteSimulation& s, double magnitude) {
    const bool negative = s.highFullLoad < 0 || s.highNoLoad < 0;
    return generalText(negative ? -magnitude : magnitude, 4) + " V in";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> completeSimulationFigures(
    const CompleteSimulation& s) {
    const std::string low = inputText(s, s.lowestInput), high = inputText(s, s.highestInput);
    std::vector<std::pair<std::string, std::string>> out = {
        {"Output at " + low + ", no load", volts(s.lowNoLoad)},
        {"Output at " + low + ", full load", volts(s.lowFullLoad)},
        {"Output at " + high + ", no load", volts(s.highNoLoad)},
        {"Output at " + high + ", full load", volts(s.highFullLoad)},
        {"Pass stage at " + high + ", full load",
         watts(s.passPower) + ", at most " + amps(s.passCurrent) + " in one"},
        {"Into a short at " + high, amps(s.shortCurrent) + ", " + watts(s.shortPower) +
                                        " in the pass stage, at most " + amps(s.shortPassCurrent) +
                                        " in one"},
        {"Load step, 10 % to full load in 1 µs", volts(s.stepBefore) + ", at worst " +
                                                     volts(s.stepExcursion) + ", then " +
                                                     volts(s.stepAfter)},
    };
    if (s.phaseMargin) {
        out.push_back({"Phase margin, worst corner",
                       fixedText(*s.phaseMargin, 1) + "° (" + s.worstCorner + ")"});
    }
    return out;
}

std::string completeSimulationText(const CompleteSimulation& s) {
    std::string t =
        "Simulated by ngspice, the complete circuit; each figure but the load step is where\n"
        "it settles after its input is switched on from 0 V.\n";
    for (const auto& [label, value] : completeSimulationFigures(s)) {
        t += label + std::string(label.size() < 44 ? 44 - label.size() : 1, ' ') + value + "\n";
    }
    return t;
}

std::string completeSimulationJson(const CompleteSimulation& s) {
    const auto n = [](double v) { return generalText(v, 9); };
    std::string j = "{\"schema\": 1, \"simulator\": \"ngspice\", \"circuit\": \"complete\"";
    j += ", \"lowestInput\": " + n(s.lowestInput) + ", \"highestInput\": " + n(s.highestInput);
    j += ", \"output\": {\"lowInputNoLoad\": " + n(s.lowNoLoad) +
         ", \"lowInputFullLoad\": " + n(s.lowFullLoad) +
         ", \"highInputNoLoad\": " + n(s.highNoLoad) +
         ", \"highInputFullLoad\": " + n(s.highFullLoad) + "}";
    j += ", \"passDissipation\": " + n(s.passPower) + ", \"passCurrent\": " + n(s.passCurrent);
    j += ", \"short\": {\"current\": " + n(s.shortCurrent) +
         ", \"passDissipation\": " + n(s.shortPower) +
         ", \"passCurrent\": " + n(s.shortPassCurrent) + "}";
    j += ", \"loadStep\": {\"before\": " + n(s.stepBefore) +
         ", \"excursion\": " + n(s.stepExcursion) + ", \"after\": " + n(s.stepAfter) + "}";
    j += ", \"phaseMargin\": " + (s.phaseMargin ? n(*s.phaseMargin) : std::string("null"));
    return j + "}\n";
}

std::string completeSimulationCsv(const CompleteSimulation& s) {
    std::string c = "quantity,value\n";
    for (const auto& [label, value] : completeSimulationFigures(s)) {
        c += "\"" + label + "\",\"" + value + "\"\n";
    }
    return c;
}

}  // namespace trevant

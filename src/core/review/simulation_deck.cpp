#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "review/netlist.h"
#include "review/simulation.h"

namespace trevant {

namespace {

struct OperatingPoint {
    const char* name;
    bool highInput;
    double wiper;
    bool fullLoad;
};

// The wiper mid-way at the four corners of input and load, then its two ends.
const std::vector<OperatingPoint> kPoints = {
    {"low_none", false, 0.5, false}, {"low_full", false, 0.5, true},
    {"high_none", true, 0.5, false}, {"high_full", true, 0.5, true},
    {"trim_r3", true, 0.0, true},    {"trim_r2", true, 1.0, true},
};

double signedInput(const RegulatorDesign& design, float magnitude) {
    return design.polarity == Polarity::Negative ? -double(magnitude) : double(magnitude);
}

std::string alter(const RegulatorDesign& design, float input, double wiper, float load,
                  float step) {
    return "alterparam vin=" + spiceNumber(signedInput(design, input)) +
           "\nalterparam wiper=" + spiceNumber(wiper) + "\nalterparam iload=" + spiceNumber(load) +
           "\nalterparam stepload=" + spiceNumber(step) + "\nreset\n";
}

// Each point is where a transient run from nothing settles: C1 empty and every node at
// 0 V when the input is switched on. The operating-point search itself is not used: with
// the op-amp's gain it can stall, and ngspice then reports a point taken from a
// transient that had not settled.
std::string settle(const char* name) {
    return "tran 50u 10m uic\nlet last = length(v(out))-1\nlet " + std::string(name) +
           " = v(out)[last]\nprint " + name + "\n";
}

std::string operatingPoints(const RegulatorDesign& design, float lowestInput, float highestInput) {
    std::string text;
    for (const OperatingPoint& p : kPoints) {
        const float input = p.highInput ? highestInput : lowestInput;
        text += alter(design, input, p.wiper, p.fullLoad ? design.maxLoadCurrent : 0, 0);
        const bool q1 = std::string_view(p.name) == "high_full";
        // A transient run keeps node voltages only, unless told to keep Q1's currents.
        if (q1) text += "save v(out) v(in) v(driver_emitter) @q1[ic] @q1[ib]\n";
        text += settle(p.name);
        // Q1 at the highest input and full load: collector and base power, averaged over
        // the run's last millisecond, since a device's current at one time point carries
        // the trapezoidal rule's step-to-step ringing of its charges' currents (1 % of Q1's
        // power for +9 V 0.1 A), which the average cancels.
        if (q1) {
            text +=
                "let q1_each = (v(in)-v(out))*@q1[ic] + (v(driver_emitter)-v(out))*@q1[ib]\n"
                "meas tran q1_power avg q1_each from=9m to=10m\nprint q1_power\n";
        }
    }
    return text;
}

// Up from nothing at no load; the switched load comes on 5 ms into the run.
std::string loadStep(const RegulatorDesign& design, float highestInput) {
    return alter(design, highestInput, 0.5, 0, design.maxLoadCurrent) +
           "tran 50u 10m uic\n"
           "meas tran step_before find v(out) at=4.9m\n"
           "meas tran step_min min v(out) from=5m to=10m\n"
           "meas tran step_max max v(out) from=5m to=10m\n"
           "meas tran step_after find v(out) at=10m\n"
           "print step_before step_min step_max step_after\n";
}

}  // namespace

std::string simulationDeck(std::string_view netlist, const RegulatorDesign& design,
                           float lowestInput, float highestInput) {
    const float v = designVoltage(design.outputVoltage);
    std::string deck(netlistWithoutAnalysis(netlist));
    deck +=
        "\n* The load step: an extra load that draws stepload at the design voltage once\n"
        "* it is switched on, 5 ms into a transient run (off in every other analysis).\n"
        ".param stepload=0\n"
        "BSTEP out 0 I = stepload/" +
        spiceNumber(v) + "*v(out)*0.5*(1+tanh((time-5m)/10u))\n";
    deck += ".control\nset numdgt=10\n" + operatingPoints(design, lowestInput, highestInput) +
            loadStep(design, highestInput) + std::string(kDeckEnd);
    return deck;
}

std::string_view netlistWithoutAnalysis(std::string_view netlist) {
    std::size_t end = netlist.rfind(kNetlistAnalysis);
    if (end == std::string_view::npos) end = netlist.rfind(".end");
    return end == std::string_view::npos ? netlist : netlist.substr(0, end);
}

std::map<std::string, double> spiceValues(std::string_view output) {
    std::map<std::string, double> values;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        const std::string line(output.substr(start, end - start));
        start = end + 1;
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos || eq == 0) continue;
        const std::string name = line.substr(0, eq);
        if (name.find_first_of(" \t") != std::string::npos) continue;
        const char* text = line.c_str() + eq + 3;
        char* rest = nullptr;
        const double value = std::strtod(text, &rest);
        if (rest == text ||
            std::string_view(rest).find_first_not_of(" \r") != std::string_view::npos) {
            continue;
        }
        values[name] = value;
    }
    return values;
}

}  // namespace trevant

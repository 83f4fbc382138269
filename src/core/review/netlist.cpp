#include "review/netlist.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace trevant {

namespace {

struct Wiring {
    const char* q1Model;
    const char* q2Model;
    const char* opAmp;  // IC1's pins in the order 2, 3, 4, 6, 7
    const char* zener;  // D1's anode, then cathode
    const char* r1;
    Polarity polarity;
};

// Positive: R1 feeds the reference from the output and D1 holds it above common; pin 7
// (V+) is on the input. Negative: D1 hangs from the output and R1 runs to common, so the
// reference follows the output; the wiper therefore goes to the non-inverting input,
// and pin 4 (V-) is on the input.
const Wiring kPositive = {"2N3055", "2N3904",  "wiper ref 0 driver_base in",
                          "0 ref",  "out ref", Polarity::Positive};
const Wiring kNegative = {"2N3791",  "2N3906", "ref wiper in driver_base 0",
                          "out ref", "ref 0",  Polarity::Negative};

std::string header(const RegulatorDesign& design, const Wiring& wiring) {
    const float v = designVoltage(design.outputVoltage);
    std::string text = "* TREVANT linear regulator, " + std::string(polarityWord(wiring.polarity)) +
                       " " + spiceNumber(v) + " V, " + spiceNumber(design.maxLoadCurrent) + " A, " +
                       spiceNumber(design.tolerancePercent) + " % resistors\n";
    text +=
        "* Nodes: in (the input), out (the output), ref (the reference: D1 and R1),\n"
        "* wiper (R4's wiper), r4_top and r4_bottom (R4's ends at R2 and R3),\n"
        "* driver_base and driver_emitter (Q2; its emitter drives Q1's base), 0 (common).\n"
        "* vin: the input voltage; wiper: 0 at R4's end at R3, 1 at its end at R2;\n"
        "* iload: the load, drawn by a resistor at the design voltage; vz: D1's voltage.\n";
    return text;
}

std::string parameters(const RegulatorDesign& design, const NetlistSettings& settings,
                       bool negative) {
    const float load = settings.loadCurrent < 0 ? design.maxLoadCurrent : settings.loadCurrent;
    const double vin = negative ? -double(settings.inputVoltage) : double(settings.inputVoltage);
    return ".param vin=" + spiceNumber(vin) + " wiper=" + spiceNumber(settings.wiper) +
           " iload=" + spiceNumber(load) + "\n.param vz=" + spiceNumber(design.zenerVoltage) + "\n";
}

std::string parts(const RegulatorDesign& design, const Wiring& w) {
    const std::string r4 = spiceNumber(design.r4Value);
    std::string text;
    text += "VIN in 0 {vin}\n";
    text += "Q1 in driver_emitter out " + std::string(w.q1Model) + "\n";
    text += "Q2 in driver_base driver_emitter " + std::string(w.q2Model) + "\n";
    text += "R5 driver_emitter 0 " + spiceNumber(design.r5Value) + "\n";
    text += "XIC1 " + std::string(w.opAmp) + " NE531\n";
    text += "R1 " + std::string(w.r1) + " " + spiceNumber(design.r1Value) + "\n";
    text += "D1 " + std::string(w.zener) + " ZENER\n";
    text += "R2 out r4_top " + spiceNumber(design.r2Value) + "\n";
    // A resistor may not be zero ohms: at either end of its travel the wiper leaves a
    // milliohm to that end.
    text += "R4A r4_top wiper {max(" + r4 + "*(1-wiper),1m)}\n";
    text += "R4B wiper r4_bottom {max(" + r4 + "*wiper,1m)}\n";
    text += "R3 r4_bottom 0 " + spiceNumber(design.r3Value) + "\n";
    text += "C1 out 0 100u\n";
    text +=
        "RLOAD out 0 {" + spiceNumber(designVoltage(design.outputVoltage)) + "/max(iload,1n)}\n";
    return text;
}

}  // namespace

std::string spiceNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string spiceNetlist(const RegulatorDesign& design, const NetlistSettings& settings) {
    if (design.backToMenu) return {};
    const bool negative = design.polarity == Polarity::Negative;
    if (design.polarity == Polarity::None) return {};
    const Wiring& wiring = negative ? kNegative : kPositive;
    std::string text = header(design, wiring);
    text += parameters(design, settings, negative);
    text += parts(design, wiring);
    text += "\n* The models (data/models/regulator.lib)\n";
    text += settings.models;
    if (!settings.models.empty() && settings.models.back() != '\n') text += "\n";
    text += "\n";
    text += kNetlistAnalysis;
    // The operating-point search is not used: with the op-amp's gain it can stall, and
    // ngspice then reports a point from a transient that had not settled.
    text +=
        "\n.tran 50u 10m uic\n"
        ".meas tran out_settled find v(out) at=10m\n"
        ".meas tran ref_settled find v(ref) at=10m\n"
        ".end\n";
    return text;
}

}  // namespace trevant

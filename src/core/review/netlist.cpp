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
    const char* polarityName;
};

// Positive: R1 feeds the reference from the output and D1 holds it above common; pin 7
// (V+) is on the input. Negative: D1 hangs from the output and R1 runs to common, so the
// reference follows the output; the wiper therefore goes to the non-inverting input,
// and pin 4 (V-) is on the input.
const Wiring kPositive = {"2N3055", "2N3904",  "wiper ref 0 ic1_out in",
                          "0 ref",  "out ref", "positive"};
const Wiring kNegative = {"2N3791",  "2N3906", "ref wiper in ic1_out 0",
                          "out ref", "ref 0",  "negative"};

std::string header(const RegulatorDesign& design, const Wiring& wiring) {
    const float v = designVoltage(design);
    std::string text = "* TREVANT linear regulator, " + std::string(wiring.polarityName) + " " +
                       spiceNumber(v) + " V, " + spiceNumber(design.maxLoadCurrent) + " A, " +
                       spiceNumber(design.tolerancePercent) + " % resistors\n";
    text +=
        "* Nodes: in (the input), out (the output), ref (the reference: D1 and R1),\n"
        "* wiper (R4's wiper), r4_top and r4_bottom (R4's ends at R2 and R3),\n"
        "* driver_base and driver_emitter (Q2; its emitter drives Q1's base), ic1_out\n"
        "* (IC1's output, joined to Q2's base through VLOOP, where the loop is opened to\n"
        "* measure its gain), c1_esr and c1_esl (inside C1), 0 (common).\n"
        "* vin: the input voltage; wiper: 0 at R4's end at R3, 1 at its end at R2;\n"
        "* iload: the load, drawn by a resistor at the design voltage; vz: D1's voltage;\n"
        "* esr and esl: C1's series resistance and inductance; ccomp: the capacitor at\n"
        "* IC1's compensation pins (0: open, as drawn); ic1scale: IC1's gain-bandwidth,\n"
        "* second pole and slew rate as a multiple of the model's.\n";
    return text;
}

std::string parameters(const RegulatorDesign& design, const NetlistSettings& settings,
                       bool negative) {
    const float load = settings.loadCurrent < 0 ? design.maxLoadCurrent : settings.loadCurrent;
    const double vin = negative ? -double(settings.inputVoltage) : double(settings.inputVoltage);
    return ".param vin=" + spiceNumber(vin) + " wiper=" + spiceNumber(settings.wiper) +
           " iload=" + spiceNumber(load) + "\n.param vz=" + spiceNumber(design.zenerVoltage) +
           "\n.param esr=" + spiceNumber(settings.c1Esr) + " esl=" + spiceNumber(settings.c1Esl) +
           " ccomp=" + spiceNumber(settings.compensation) +
           " ic1scale=" + spiceNumber(settings.opAmpScale) + "\n";
}

// IC1 with its dynamics, or with its DC behaviour alone (which has no compensation).
std::string opAmp(const Wiring& w, bool dcOnly) {
    if (dcOnly) return "XIC1 " + std::string(w.opAmp) + " NE531DC\n";
    return "XIC1 " + std::string(w.opAmp) + " NE531 params: ccomp={ccomp} scale={ic1scale}\n";
}

std::string parts(const RegulatorDesign& design, const Wiring& w, bool dcOnly) {
    const std::string r4 = spiceNumber(design.r4Value);
    std::string text;
    text += "VIN in 0 {vin}\n";
    text += "Q1 in driver_emitter out " + std::string(w.q1Model) + "\n";
    text += "Q2 in driver_base driver_emitter " + std::string(w.q2Model) + "\n";
    text += "R5 driver_emitter 0 " + spiceNumber(design.r5Value) + "\n";
    text += opAmp(w, dcOnly);
    text += "VLOOP driver_base ic1_out 0\n";
    text += "R1 " + std::string(w.r1) + " " + spiceNumber(design.r1Value) + "\n";
    text += "D1 " + std::string(w.zener) + " ZENER\n";
    text += "R2 out r4_top " + spiceNumber(design.r2Value) + "\n";
    // A resistor may not be zero ohms: at either end of its travel the wiper leaves a
    // milliohm to that end.
    text += "R4A r4_top wiper {max(" + r4 + "*(1-wiper),1m)}\n";
    text += "R4B wiper r4_bottom {max(" + r4 + "*wiper,1m)}\n";
    text += "R3 r4_bottom 0 " + spiceNumber(design.r3Value) + "\n";
    text += dcOnly ? "C1 out 0 100u\n"
                   : "C1 out c1_esr 100u\nRC1 c1_esr c1_esl {max(esr,1u)}\nLC1 c1_esl 0 {max(esl,1p)}\n";
    text += "RLOAD out 0 {" + spiceNumber(designVoltage(design)) + "/max(iload,1n)}\n";
    return text;
}

}  // namespace

std::string spiceNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

float designVoltage(const RegulatorDesign& design) {
    // The calculation's V: the nearest whole number, halves to even (the default rounding).
    return std::nearbyint(std::fabs(design.outputVoltage));
}

std::string spiceNetlist(const RegulatorDesign& design, const NetlistSettings& settings) {
    if (design.backToMenuRaised()) return {};
    const bool negative = design.polarity == "N";
    if (!negative && design.polarity != "P") return {};
    const Wiring& wiring = negative ? kNegative : kPositive;
    std::string text = header(design, wiring);
    text += parameters(design, settings, negative);
    text += parts(design, wiring, settings.dcOpAmp);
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

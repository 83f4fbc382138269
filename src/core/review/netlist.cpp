#include "review/netlist.h"

#include <optional>
#include <string>

#include "circuit/drawn_circuit.h"

namespace trevant {

namespace {

std::string header(const RegulatorDesign& design, const Circuit& circuit) {
    const float v = designVoltage(design.outputVoltage);
    std::string text = "* TREVANT linear regulator, " + circuit.name + " " + spiceNumber(v) +
                       " V, " + spiceNumber(design.maxLoadCurrent) + " A, " +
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

std::string net(const Part& part, const std::string& number) {
    return pinNet(part, number).value_or("?");
}

// A resistor may not be zero ohms: at either end of its travel the wiper leaves a
// milliohm to that end.
std::string potentiometerLines(const Part& part) {
    const std::string& ohms = part.spiceValue;
    const std::string wiper = net(part, "2");
    return part.reference + "A " + net(part, "1") + " " + wiper + " {max(" + ohms +
           "*(1-wiper),1m)}\n" + part.reference + "B " + wiper + " " + net(part, "3") + " {max(" +
           ohms + "*wiper,1m)}\n";
}

// IC1 with its dynamics, its output on a node of its own joined to what it drives
// through VLOOP (0 V), where the loop is opened to measure its gain; or with its DC
// behaviour alone.
std::string opAmpLines(const Part& part, bool dcOnly) {
    std::string line = "X" + part.reference;
    for (const std::string& number : part.spiceOrder)
        line += " " + (number == "6" ? std::string("ic1_out") : net(part, number));
    line += dcOnly ? " NE531DC\n" : " NE531 params: ccomp={ccomp} scale={ic1scale}\n";
    return line + "VLOOP " + net(part, "6") + " ic1_out 0\n";
}

// C1 with its series resistance and inductance, or as an ideal capacitor.
std::string capacitorLines(const Part& part, bool dcOnly) {
    const std::string& plus = net(part, part.spiceOrder.at(0));
    const std::string& minus = net(part, part.spiceOrder.at(1));
    const std::string& c = part.reference;
    if (dcOnly) return c + " " + plus + " " + minus + " " + part.spiceValue + "\n";
    return c + " " + plus + " c1_esr " + part.spiceValue + "\nR" + c +
           " c1_esr c1_esl {max(esr,1u)}\nL" + c + " c1_esl " + minus + " {max(esl,1p)}\n";
}

std::string elementLine(const Part& part, bool dcOnly) {
    if (part.kind == PartKind::Potentiometer) return potentiometerLines(part);
    if (part.kind == PartKind::OpAmp) return opAmpLines(part, dcOnly);
    if (part.kind == PartKind::PolarisedCapacitor) return capacitorLines(part, dcOnly);
    std::string line = part.reference;
    for (const std::string& number : part.spiceOrder) line += " " + net(part, number);
    return line + " " + part.spiceValue + "\n";
}

std::string terminalNet(const Circuit& circuit, bool input) {
    for (const Terminal& terminal : circuit.terminals) {
        if (terminal.input == input) return terminal.net;
    }
    return "?";
}

// The input source, every part, and the load on the output.
std::string elements(const RegulatorDesign& design, const Circuit& circuit, bool dcOnly) {
    const std::string& common = circuit.commonNet;
    std::string text = "VIN " + terminalNet(circuit, true) + " " + common + " {vin}\n";
    for (const Part& part : circuit.parts) text += elementLine(part, dcOnly);
    text += "RLOAD " + terminalNet(circuit, false) + " " + common + " {" +
            spiceNumber(designVoltage(design.outputVoltage)) + "/max(iload,1n)}\n";
    return text;
}

}  // namespace

std::string spiceNetlist(const RegulatorDesign& design, const NetlistSettings& settings) {
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return {};
    std::string text = header(design, *circuit);
    text += parameters(design, settings, design.polarity == Polarity::Negative);
    text += elements(design, *circuit, settings.dcOpAmp);
    text += "\n* The models (data/models/regulator.lib)\n";
    text += settings.models;
    if (!settings.models.empty() && settings.models.back() != '\n') text += "\n";
    text += "\n";
    text += kNetlistAnalysis;
    // The operating-point search is not used: with the op-amp's gain it can stall, and
    // ngspice then reports a point from a transient that had not settled.
    text += kSettledRun;
    return text;
}

}  // namespace trevant

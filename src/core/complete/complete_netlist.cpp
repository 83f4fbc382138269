#include "complete/complete_netlist.h"

#include "circuit/spice_number.h"
#include "complete/complete_circuit.h"
#include "complete/small_signal.h"

namespace trevant {

namespace {

std::string header(const RegulatorDesign& d, const CompleteDesign& c) {
    return "* TREVANT linear regulator, complete circuit, " +
           std::string(c.negative ? "negative " : "positive ") +
           spiceNumber(designVoltage(d.outputVoltage)) + " V, " + spiceNumber(d.maxLoadCurrent) +
           " A, " + spiceNumber(d.tolerancePercent) +
           " % resistors\n"
           "* Nodes as the drawn netlist's, and: ic1_out (IC1's output), driver_base (what it\n"
           "* drives, through VLOOP), q2_base, q1_base, sense (R7's far end), limit_base,\n"
           "* inv and noninv (IC1's inputs), e_a... (the parallel pass transistors' emitters).\n"
           "* short: 1 puts a milliohm across the output.\n";
}

std::string parameters(const RegulatorDesign& d, const CompleteDesign& c,
                       const NetlistSettings& s) {
    const float load = s.loadCurrent < 0 ? d.maxLoadCurrent : s.loadCurrent;
    const double vin = c.negative ? -double(s.inputVoltage) : double(s.inputVoltage);
    return ".param vin=" + spiceNumber(vin) + " wiper=" + spiceNumber(s.wiper) +
           " iload=" + spiceNumber(load) + " short=0\n.param vz=" + spiceNumber(d.zenerVoltage) +
           "\n.param esr=" + spiceNumber(s.c1Esr) + " esl=" + spiceNumber(s.c1Esl) +
           " ccomp=" + spiceNumber(smallsignal::kPinCompensation) +
           " ic1scale=" + spiceNumber(s.opAmpScale) + "\n";
}

std::string line(const CircuitElement& e, bool dcOnly) {
    const auto& n = e.nets;
    const std::string value = spiceNumber(e.value);
    switch (e.kind) {
        case 'K':
            return "* " + e.reference + " (" + value + " F) is IC1's ccomp.\n";
        case 'X':
            return "XIC1 " + n[0] + " " + n[1] + " " + n[2] + " " + n[3] + " " + n[4] +
                   (dcOnly ? " NE531DC\n" : " NE531 params: ccomp={ccomp} scale={ic1scale}\n") +
                   "VLOOP driver_base ic1_out 0\n";
        case 'Q':
        case 'D':
            return e.reference + " " + n[0] + " " + n[1] + (n.size() > 2 ? " " + n[2] : "") + " " +
                   e.model + "\n";
        default:
            break;
    }
    if (e.reference == "R4") {
        return "R4A " + n[0] + " " + n[1] + " {max(" + value + "*(1-wiper),1m)}\nR4B " + n[1] +
               " " + n[2] + " {max(" + value + "*wiper,1m)}\n";
    }
    if (e.reference == "C1" && !dcOnly) {
        return "C1 " + n[0] + " c1_esr " + value +
               "\nRC1 c1_esr c1_esl {max(esr,1u)}\nLC1 c1_esl " + n[1] + " {max(esl,1p)}\n";
    }
    return e.reference + " " + n[0] + " " + n[1] + " " + value + "\n";
}

}  // namespace

std::string completeNetlist(const RegulatorDesign& d, const CompleteDesign& c,
                            const NetlistSettings& s) {
    std::string text = header(d, c) + parameters(d, c, s) + "VIN in 0 {vin}\n";
    for (const CircuitElement& e : completeCircuit(d, c)) text += line(e, s.dcOpAmp);
    text += "RLOAD out 0 {" + spiceNumber(designVoltage(d.outputVoltage)) + "/max(iload,1n)}\n";
    text += "RSHORT out 0 {1m+(1-short)*1g}\n";
    text += "\n* The models (data/models/regulator.lib)\n" + std::string(s.models);
    if (!s.models.empty() && s.models.back() != '\n') text += "\n";
    text += "\n" + std::string(kNetlistAnalysis) + std::string(kSettledRun);
    return text;
}

}  // namespace trevant

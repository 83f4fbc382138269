#pragma once

#include <string>
#include <string_view>

#include "circuit/spice_number.h"
#include "design/regulator_design.h"

namespace trevant {

// The circuit of the results screen as a SPICE netlist, wired as the schematic of the
// design's polarity draws it. Its .params are the knobs a simulation turns:
struct NetlistSettings {
    float inputVoltage =
        kDefaultHighestInput;  // `vin`, volts, magnitude (the sign follows the polarity)
    float wiper = 0.5f;        // `wiper`: 0 at R4's end towards R3, 1 at its end towards R2
    float loadCurrent = -1;    // `iload`, amperes at the design voltage; below 0: the design's
    std::string_view models;   // the model library's text, carried in so the file stands alone
};

// The line that opens the netlist's own analysis, its last lines before `.end`: what
// `ngspice -b FILE` runs and prints (where the output and the reference settle 10 ms after
// the input is switched on from nothing). A deck that runs analyses of its own cuts here.
inline constexpr std::string_view kNetlistAnalysis =
    "* As it stands: where the circuit settles 10 ms after it is switched on from nothing.";

// The whole netlist, `.end` last, or an empty text for a design that has no circuit (no
// polarity, or the user went back to the menu).
std::string spiceNetlist(const RegulatorDesign& design, const NetlistSettings& settings);

}  // namespace trevant

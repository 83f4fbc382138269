#pragma once

#include <string>
#include <string_view>

#include "circuit/spice_number.h"
#include "design/regulator_design.h"

namespace trevant {

// C1, a 100 uF aluminium electrolytic, as a real part (data/models/README.md gives the
// sources): its series resistance from a low-ESR part to a general-purpose one, and its
// series inductance.
inline constexpr double kC1EsrLow = 0.03;
inline constexpr double kC1EsrHigh = 1.86;
inline constexpr double kC1Esl = 15e-9;

// The circuit of the results screen as a SPICE netlist, wired as the schematic of the
// design's polarity draws it. Its .params are the knobs a simulation turns:
struct NetlistSettings {
    float inputVoltage =
        kDefaultHighestInput;  // `vin`, volts, magnitude (the sign follows the polarity)
    float wiper = 0.5f;        // `wiper`: 0 at R4's end towards R3, 1 at its end towards R2
    float loadCurrent = -1;    // `iload`, amperes at the design voltage; below 0: the design's
    std::string_view models;   // the model library's text, carried in so the file stands alone
    double c1Esr = kC1EsrLow;  // `esr`: C1's series resistance, ohms
    double c1Esl = kC1Esl;     // `esl`: C1's series inductance, henries
    double compensation = 0;   // `ccomp`: farads at IC1's compensation pins (0: as drawn)
    double opAmpScale = 1;     // `ic1scale`: IC1's gain-bandwidth etc. as a multiple
    // IC1 with its DC behaviour alone (NE531DC), and C1 an ideal capacitor: with an op-amp
    // that answers at once the loop reaches frequencies where C1's resistance and
    // inductance only make the transient run stiff, and where it settles depends on none
    // of them.
    bool dcOpAmp = false;
};

// The line that opens the netlist's own analysis, its last lines before `.end`: what
// `ngspice -b FILE` runs and prints (where the output and the reference settle 10 ms after
// the input is switched on from nothing). A deck that runs analyses of its own cuts here.
inline constexpr std::string_view kNetlistAnalysis =
    "* As it stands: where the circuit settles 10 ms after it is switched on from nothing.";

// What follows that line: the run from nothing and where the output and the reference stand
// at its end, then `.end`.
inline constexpr std::string_view kSettledRun =
    "\n.tran 50u 10m uic\n"
    ".meas tran out_settled find v(out) at=10m\n"
    ".meas tran ref_settled find v(ref) at=10m\n"
    ".end\n";

// The whole netlist, `.end` last, or an empty text for a design that has no circuit (no
// polarity, or the user went back to the menu).
std::string spiceNetlist(const RegulatorDesign& design, const NetlistSettings& settings);

}  // namespace trevant

#pragma once

#include <string>

#include "complete/complete_design.h"
#include "review/netlist.h"

namespace trevant {

// The complete circuit as a SPICE netlist, with the drawn netlist's conventions: the same
// .params (vin, wiper, iload, vz, esr, esl, ccomp, ic1scale; ccomp is C4), IC1's output on
// ic1_out joined to driver_base through VLOOP, where the loop is opened to measure its
// gain, and its own analysis last; plus `short`, which puts a milliohm across the output
// when 1. With `dcOpAmp` IC1 answers at once and C1 is ideal.
std::string completeNetlist(const RegulatorDesign& design, const CompleteDesign& complete,
                            const NetlistSettings& settings);

}  // namespace trevant

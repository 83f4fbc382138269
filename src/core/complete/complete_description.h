#pragma once

#include <optional>
#include <vector>

#include "circuit/circuit.h"
#include "complete/complete_design.h"
#include "complete/complete_parts.h"
#include "design/regulator_design.h"

namespace trevant {

// The complete design as a circuit description: the drawn circuit of its polarity with
// R7 (and, in parallel, each pass transistor's emitter resistor) in the output rail, R11
// and R12 before IC1's inputs, Q2 the driver the design chose, and the other added parts
// in rows below, each pin on a short lead to a label that names its net ("In", "Out",
// "sense", ...) or to a common-rail symbol. Its parts and nets are completeCircuit's, but
// that IC1's output and what it drives are one net, driver_base (the netlist opens the
// loop between them). Values, ratings and descriptions are the parts list's rows.
std::optional<Circuit> completeDescription(const RegulatorDesign& design,
                                           const CompleteDesign& complete,
                                           const std::vector<CompleteRow>& rows);

// The KiCad symbol a transistor's part number is drawn with.
std::string transistorSymbolOf(const std::string& partNumber);

}  // namespace trevant

#pragma once

#include <string>

#include "design/regulator_design.h"

namespace trevant {

// A design as one CSV row, for tables of many designs: the inputs (volts, amps,
// tolerance, polarity), the computed fields of the design record by their names, and the
// resistor series used. Numbers as in the JSON form: the shortest text that reads back as
// the same single.
std::string designRowHeader();
std::string designRow(const RegulatorDesign& design);

}  // namespace trevant

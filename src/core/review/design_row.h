#pragma once

#include <string>

#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

// A design as one CSV row, for tables of many designs: the inputs (volts, amps,
// tolerance, polarity), the computed fields of the design record by their names, and the
// resistor series used, then the review: "verdict" (ok, warning, unsafe), "worst" (the key
// of the first finding of that verdict; empty when the design is OK) and "worstFinding"
// (its subject and sentence). Numbers as in the JSON form: the shortest text that reads
// back as the same single.
std::string designRowHeader();
std::string designRow(const RegulatorDesign& design, const DesignReview& review);

}  // namespace trevant

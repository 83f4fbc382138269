#pragma once

#include <string>

#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

// A bill of materials for assembly, as CSV with the columns assembly services take:
// "Designator,Quantity,Value,Footprint,Manufacturer Part Number,Description". One row for
// each distinct part (the same value, part, class and footprint), its designators grouped
// ("R2,R3"), in the parts list's order; values in SI units ("150 kΩ", "100 µF"), the
// footprints and classes as the KiCad schematic has them, the part number where the data
// holds one. Empty for a design with no circuit.
std::string assemblyBillOfMaterials(const RegulatorDesign& design, const DesignReview& review);

}  // namespace trevant

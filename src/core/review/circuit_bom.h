#pragma once

#include <string>

#include "circuit/circuit.h"
#include "review/design_review.h"

namespace trevant {

// The bill of materials for assembly (as assembly_bom.h writes it) of a circuit whose
// parts carry their values and footprints (the complete design's), in its order of parts.
std::string assemblyBillOfMaterials(const Circuit& circuit, const DesignReview& review);

}  // namespace trevant

#pragma once

#include "app/design_request.h"
#include "design/regulator_design.h"

namespace trevant {

// The schematic files the settings ask for (--svg), drawn from the design's
// circuit, dated today (UTC); a std::runtime_error naming a file that cannot be written.
void writeSchematicFiles(const DesignSettings& settings, const RegulatorDesign& design);

}  // namespace trevant

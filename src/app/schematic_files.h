#pragma once

#include <string>

#include "app/design_request.h"
#include "design/regulator_design.h"

namespace trevant {

// The schematic files the settings ask for (--svg), drawn from the design's circuit and
// dated `date` ("2026-12-25"); a std::runtime_error naming a file that cannot be written.
void writeSchematicFiles(const DesignSettings& settings, const RegulatorDesign& design,
                         const std::string& date);

}  // namespace trevant

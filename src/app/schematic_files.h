#pragma once

#include <optional>
#include <string>

#include "design/regulator_design.h"

namespace trevant {

// The schematic files asked for (--svg), drawn from the design's circuit and dated `date`
// ("2026-12-25"); a std::runtime_error naming a file that cannot be written.
void writeSchematicFiles(const std::optional<std::string>& svgFile, const RegulatorDesign& design,
                         const std::string& date);

}  // namespace trevant

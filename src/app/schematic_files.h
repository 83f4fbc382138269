#pragma once

#include <optional>
#include <string>

#include "design/regulator_design.h"

namespace trevant {

// The schematic files asked for (--svg), drawn from the design's circuit and dated `date`
// ("2026-12-25"); a std::runtime_error naming a file that cannot be written.
// The sheet --svg writes, dated `date`, and the drawing alone for a page to set in; nothing
// where the design has no drawing.
std::optional<std::string> schematicSheet(const RegulatorDesign& design, const std::string& date);
std::optional<std::string> schematicFigure(const RegulatorDesign& design);

void writeSchematicFiles(const std::optional<std::string>& svgFile, const RegulatorDesign& design,
                         const std::string& date);

}  // namespace trevant

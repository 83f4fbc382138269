#include "app/schematic_files.h"

#include <optional>

#include "circuit/drawn_circuit.h"
#include "circuit/schematic_svg.h"
#include "platform/atomic_file.h"
#include "review/report_content.h"

namespace trevant {

std::optional<std::string> schematicSheet(const RegulatorDesign& design, const std::string& date) {
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return std::nullopt;
    return schematicSvg(*circuit, {reportTitle(design), date, TREVANT_VERSION});
}

std::optional<std::string> schematicFigure(const RegulatorDesign& design) {
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return std::nullopt;
    return schematicSvgFigure(*circuit);
}

void writeSchematicFiles(const std::optional<std::string>& svgFile, const RegulatorDesign& design,
                         const std::string& date) {
    if (!svgFile) return;
    if (auto sheet = schematicSheet(design, date)) writeFileAtomically(*svgFile, *sheet);
}

}  // namespace trevant

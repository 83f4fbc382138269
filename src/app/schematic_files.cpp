#include "app/schematic_files.h"

#include <optional>

#include "circuit/drawn_circuit.h"
#include "circuit/schematic_svg.h"
#include "platform/atomic_file.h"
#include "review/report_content.h"

namespace trevant {

void writeSchematicFiles(const std::optional<std::string>& svgFile, const RegulatorDesign& design,
                         const std::string& date) {
    if (!svgFile) return;
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return;
    const SheetTitle title{reportTitle(design), date, TREVANT_VERSION};
    writeFileAtomically(*svgFile, schematicSvg(*circuit, title));
}

}  // namespace trevant

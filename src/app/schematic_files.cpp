#include "app/schematic_files.h"

#include "circuit/drawn_circuit.h"
#include "circuit/kicad_schematic.h"
#include "circuit/schematic_svg.h"
#include "platform/atomic_file.h"
#include "review/footprints.h"
#include "review/report_content.h"

namespace trevant {

void writeSchematicFiles(const SchematicFiles& files, const RegulatorDesign& design,
                         const DesignReview& review, const std::string& date) {
    if (!files.svg && !files.kicad) return;
    std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return;
    chooseFootprints(*circuit, review);
    const SheetTitle title{reportTitle(design), date, TREVANT_VERSION};
    if (files.svg) writeFileAtomically(*files.svg, schematicSvg(*circuit, title));
    if (files.kicad) writeFileAtomically(*files.kicad, kicadSchematic(*circuit, title));
}

}  // namespace trevant

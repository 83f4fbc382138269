#include "app/schematic_files.h"

#include <utility>

#include "circuit/drawn_circuit.h"
#include "circuit/kicad_schematic.h"
#include "circuit/schematic_svg.h"
#include "platform/atomic_file.h"
#include "review/footprints.h"
#include "review/report_content.h"

namespace trevant {

std::optional<std::string> schematicText(const RegulatorDesign& design, const DesignReview& review,
                                         SchematicText text, const std::string& date) {
    std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return std::nullopt;
    chooseFootprints(*circuit, review);
    const SheetTitle title{reportTitle(design), date, TREVANT_VERSION};
    switch (text) {
        case SchematicText::Svg:
            return schematicSvg(*circuit, title);
        case SchematicText::Kicad:
            return kicadSchematic(*circuit, title);
        case SchematicText::Figure:
            break;
    }
    return schematicSvgFigure(*circuit);
}

void writeSchematicFiles(const SchematicFiles& files, const RegulatorDesign& design,
                         const DesignReview& review, const std::string& date) {
    const std::pair<const std::optional<std::string>&, SchematicText> asked[] = {
        {files.svg, SchematicText::Svg}, {files.kicad, SchematicText::Kicad}};
    for (const auto& [file, kind] : asked) {
        if (!file) continue;
        if (auto text = schematicText(design, review, kind, date))
            writeFileAtomically(*file, *text);
    }
}

}  // namespace trevant

#include "app/schematic_files.h"

#include <cstdlib>

#include "circuit/drawn_circuit.h"
#include "circuit/kicad_schematic.h"
#include "circuit/schematic_svg.h"
#include "complete/complete_description.h"
#include "platform/atomic_file.h"
#include "review/circuit_bom.h"
#include "review/footprints.h"
#include "review/report_content.h"

namespace trevant {

namespace {

std::string sheetText(const Circuit& circuit, const SheetTitle& title, SchematicText text) {
    return text == SchematicText::Kicad ? kicadSchematic(circuit, title)
                                        : schematicSvg(circuit, title);
}

void writeSheets(const SchematicFiles& files, const Circuit& circuit, const std::string& title,
                 const std::string& date) {
    const SheetTitle sheet{title, date, TREVANT_VERSION};
    if (files.svg) writeFileAtomically(*files.svg, sheetText(circuit, sheet, SchematicText::Svg));
    if (files.kicad) {
        writeFileAtomically(*files.kicad, sheetText(circuit, sheet, SchematicText::Kicad));
    }
}

// The drawn circuit's description with the footprints its review's classes call for.
std::optional<Circuit> drawnSheetCircuit(const RegulatorDesign& design,
                                         const DesignReview& review) {
    std::optional<Circuit> circuit = drawnCircuit(design);
    if (circuit) chooseFootprints(*circuit, review);
    return circuit;
}

// A resistor's power class as the parts list rates it: "1/8 W", "3 W".
std::optional<Quantity> watts(const std::string& rating) {
    if (rating.size() < 3 || rating.substr(rating.size() - 2) != " W") return std::nullopt;
    const std::string number = rating.substr(0, rating.size() - 2);
    const auto slash = number.find('/');
    const double value = slash == std::string::npos
                             ? std::atof(number.c_str())
                             : std::atof(number.substr(0, slash).c_str()) /
                                   std::atof(number.substr(slash + 1).c_str());
    return Quantity{value, "W"};
}

}  // namespace

std::optional<std::string> schematicText(const RegulatorDesign& design, const DesignReview& review,
                                         SchematicText text, const std::string& date) {
    const std::optional<Circuit> circuit = drawnSheetCircuit(design, review);
    if (!circuit) return std::nullopt;
    return sheetText(*circuit, {reportTitle(design), date, TREVANT_VERSION}, text);
}

std::optional<std::string> schematicFigure(const RegulatorDesign& design) {
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return std::nullopt;
    return schematicSvgFigure(*circuit);
}

void writeSchematicFiles(const SchematicFiles& files, const RegulatorDesign& design,
                         const DesignReview& review, const std::string& date) {
    if (const std::optional<Circuit> circuit = drawnSheetCircuit(design, review))
        writeSheets(files, *circuit, reportTitle(design), date);
}

namespace {

// The complete design's circuit description with the footprints its review calls for,
// the resistors' by the power class the parts list rates them; nothing where it has none.
std::optional<Circuit> completeSheetCircuit(const RegulatorDesign& design,
                                            const CompleteDesign& complete,
                                            const std::vector<CompleteRow>& rows,
                                            const DesignReview& review) {
    std::optional<Circuit> circuit = completeDescription(design, complete, rows);
    if (!circuit) return std::nullopt;
    chooseFootprints(*circuit, review);
    for (Part& part : circuit->parts) {
        if (part.kind == PartKind::Resistor) part.footprint = footprintOf(part, watts(part.rating));
    }
    return circuit;
}

std::string completeSheetTitle(const RegulatorDesign& design) {
    return reportTitle(design) + ", complete circuit";
}

}  // namespace

std::string writeCompleteSchematicFiles(const SchematicFiles& files, const RegulatorDesign& design,
                                        const CompleteDesign& complete,
                                        const std::vector<CompleteRow>& rows,
                                        const DesignReview& review, const std::string& date) {
    const std::optional<Circuit> circuit = completeSheetCircuit(design, complete, rows, review);
    if (!circuit) return {};
    writeSheets(files, *circuit, completeSheetTitle(design), date);
    return assemblyBillOfMaterials(*circuit, review);
}

std::optional<std::string> completeSchematicText(const RegulatorDesign& design,
                                                 const CompleteDesign& complete,
                                                 const std::vector<CompleteRow>& rows,
                                                 const DesignReview& review, SchematicText text,
                                                 const std::string& date) {
    const std::optional<Circuit> circuit = completeSheetCircuit(design, complete, rows, review);
    if (!circuit) return std::nullopt;
    const SheetTitle title{completeSheetTitle(design), date, TREVANT_VERSION};
    return sheetText(*circuit, title, text);
}

std::optional<std::string> completeSchematicFigure(const RegulatorDesign& design,
                                                   const CompleteDesign& complete,
                                                   const std::vector<CompleteRow>& rows) {
    const std::optional<Circuit> circuit = completeDescription(design, complete, rows);
    if (!circuit) return std::nullopt;
    return schematicSvgFigure(*circuit);
}

}  // namespace trevant

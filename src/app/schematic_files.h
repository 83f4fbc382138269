#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/regulator_design.h"
#include "review/design_review.h"

namespace trevant {

struct CompleteDesign;
struct CompleteRow;

// The schematic files a command asks for.
struct SchematicFiles {
    std::optional<std::string> svg;    // --svg
    std::optional<std::string> kicad;  // --kicad
};

// One of those files' texts for the design, dated `date` ("2026-12-25"); nothing where the
// design has no drawing.
enum class SchematicText { Svg, Kicad };
std::optional<std::string> schematicText(const RegulatorDesign& design, const DesignReview& review,
                                         SchematicText text, const std::string& date);

// The drawn circuit's drawing alone, for a page to set in; nothing where it has none.
std::optional<std::string> schematicFigure(const RegulatorDesign& design);

// Those files, drawn from the design's circuit with the footprints its review's classes
// call for, dated `date`; a std::runtime_error naming a file that cannot be written.
void writeSchematicFiles(const SchematicFiles& files, const RegulatorDesign& design,
                         const DesignReview& review, const std::string& date);

// The complete design's files, drawn from its circuit description with the footprints its
// review calls for; answers its bill of materials for assembly.
std::string writeCompleteSchematicFiles(const SchematicFiles& files, const RegulatorDesign& design,
                                        const CompleteDesign& complete,
                                        const std::vector<CompleteRow>& rows,
                                        const DesignReview& review, const std::string& date);

// One of the complete design's files' texts, as writeCompleteSchematicFiles writes it on
// `date`; nothing where the design has no drawing.
std::optional<std::string> completeSchematicText(const RegulatorDesign& design,
                                                 const CompleteDesign& complete,
                                                 const std::vector<CompleteRow>& rows,
                                                 const DesignReview& review, SchematicText text,
                                                 const std::string& date);

// The complete design's drawing alone, for a page to set in; nothing where it has none.
std::optional<std::string> completeSchematicFigure(const RegulatorDesign& design,
                                                   const CompleteDesign& complete,
                                                   const std::vector<CompleteRow>& rows);

}  // namespace trevant

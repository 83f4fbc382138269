#include "app/schematic_files.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "app/command_io.h"
#include "app/design_review_step.h"
#include "circuit/drawn_circuit.h"
#include "circuit/schematic_svg.h"

namespace trevant {

namespace {

std::string today() {
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

void writeText(const std::string& file, const std::string& text) {
    writeBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

void writeSchematicFiles(const DesignSettings& settings, const RegulatorDesign& design) {
    if (!settings.svgFile) return;
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return;
    const SheetTitle title{designTitle(design), today(), TREVANT_VERSION};
    if (settings.svgFile) writeText(*settings.svgFile, schematicSvg(*circuit, title));
}

}  // namespace trevant

#include "app/design_review_step.h"

#include <cstdio>
#include <utility>

#include "app/command_io.h"
#include "circuit/drawn_circuit.h"
#include "circuit/schematic_svg.h"
#include "platform/part_ratings_files.h"
#include "review/design_parts.h"
#include "review/parts_list_text.h"
#include "review/review_text.h"

namespace trevant {

namespace {

std::string numberText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

}  // namespace

std::string designTitle(const RegulatorDesign& d) {
    const char* polarity = d.polarity == "N" ? "negative" : "positive";
    const float tolerance =
        d.tolerancePercent == 5 || d.tolerancePercent == 10 ? d.tolerancePercent : 1;
    return numberText(d.outputVoltage) + " V, " + numberText(d.maxLoadCurrent) + " A " + polarity +
           " regulator, " + numberText(tolerance) + " % resistors";
}

std::variant<PartRatings, std::string> installedRatings(const char* argv0) {
    auto loaded = loadPartRatings(defaultPartsDir(executablePath(argv0)));
    if (auto* error = std::get_if<std::string>(&loaded)) return "part ratings: " + *error;
    return std::get<PartRatings>(std::move(loaded));
}

std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const PartRatings& ratings) {
    const auto parts = reviewedParts(design, ratings);
    if (auto* missing = std::get_if<std::string>(&parts)) return "no ratings for " + *missing;
    return reviewDesign(design, std::get<ReviewedParts>(parts), assumptions);
}

std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const char* argv0) {
    auto ratings = installedRatings(argv0);
    if (auto* error = std::get_if<std::string>(&ratings)) return *error;
    return reviewComputedDesign(design, assumptions, std::get<PartRatings>(ratings));
}

std::string designReport(const RegulatorDesign& design, const DesignReview& review,
                         std::span<const std::uint8_t> png,
                         const std::vector<ReportFigure>& simulation) {
    ReportContent content;
    content.title = designTitle(design);
    content.schematicPng = std::string_view(reinterpret_cast<const char*>(png.data()), png.size());
    if (const std::optional<Circuit> circuit = drawnCircuit(design))
        content.schematicMarkup = schematicSvgFigure(*circuit);
    content.partsList = partsListText(design);
    for (const DesignPart& part : designParts(design)) {
        const auto rating = partClass(review, part.reference);
        content.parts.push_back({std::string(part.reference), part.text, std::string(part.part),
                                 std::string(part.description),
                                 rating ? classText(*rating) : std::string()});
    }
    content.review = &review;
    content.simulation = simulation;
    content.footer = "Written by trevant " TREVANT_VERSION " (trevant design).";
    return htmlReport(content);
}

}  // namespace trevant

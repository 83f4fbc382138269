#include "app/complete_step.h"

#include "app/circuit_answer.h"
#include "app/schematic_files.h"
#include "complete/complete_circuit.h"
#include "complete/complete_drawing.h"
#include "complete/complete_netlist.h"
#include "complete/complete_review.h"
#include "complete/complete_simulation.h"
#include "complete/complete_text.h"
#include "complete/small_signal.h"
#include "platform/loop_stability.h"
#include "platform/model_library.h"
#include "platform/ngspice.h"
#include "review/design_json.h"
#include "review/loop_gain.h"
#include "review/report_content.h"
#include "review/review_json.h"
#include "review/review_text.h"
#include "review/simulation.h"

namespace trevant {

Result<CompleteAnswer> completeAnswer(const RegulatorDesign& design,
                                      const ReviewAssumptions& assumptions,
                                      const PartRatings& ratings) {
    const auto parts = completeParts(design, ratings);
    if (auto* missing = std::get_if<std::string>(&parts)) {
        return failed("no ratings for " + *missing);
    }
    const CompleteParts& p = std::get<CompleteParts>(parts);
    CompleteAnswer answer;
    answer.complete = completeDesign(design, p, assumptions);
    answer.rows = completeRows(design, answer.complete, p.classes);
    answer.review = reviewComplete(design, answer.complete, p, assumptions);
    return answer;
}

namespace {

constexpr const char* kNoNgspice =
    "--simulate needs the circuit simulator ngspice, which is not on the PATH: install the "
    "Debian package ngspice (sudo apt-get install ngspice; scripts/run.sh installs it)";

// The loop measured by ngspice at every corner, the worst corner's margin into `s`.
std::optional<CommandFailure> measureLoop(const RegulatorDesign& design, const CompleteAnswer& a,
                                          const std::string& netlist, CompleteSimulation& s) {
    const std::vector<LoopCorner> corners = loopCorners(
        design, {float(a.complete.lowestInput), float(a.complete.vinHigh), kC1EsrLow, kC1EsrHigh});
    const LoopStabilityRun run =
        simulateLoopStability(netlist, design, corners, smallsignal::kPinCompensation);
    if (run.status == SpiceRun::Status::NotInstalled) return failed(kNoNgspice);
    if (!run.stability) return failed("ngspice gave no loop gain for " + run.missing);
    const CornerLoop& worst = run.stability->worstCorner();
    if (worst.margins) s.phaseMargin = worst.margins->phaseMargin;
    s.worstCorner = cornerName(design, worst.corner);
    return std::nullopt;
}

Result<CompleteSimulation> simulated(const RegulatorDesign& design, const CompleteAnswer& a,
                                     const std::string& netlist) {
    const SpiceRun run = runNgspice(completeSimulationDeck(netlist, design, a.complete));
    if (run.status == SpiceRun::Status::NotInstalled) return failed(kNoNgspice);
    if (run.status == SpiceRun::Status::Failed) return failed("ngspice failed: " + run.errors);
    std::string missing;
    CompleteSimulation s = completeSimulation(spiceValues(run.output), design, a.complete, missing);
    if (!missing.empty()) return failed("ngspice gave no result for " + missing);
    if (auto bad = measureLoop(design, a, netlist, s)) return *bad;
    return s;
}

std::string simulationAnswer(const CompleteSimulation& s, DesignFormat format) {
    if (format == DesignFormat::Json) return completeSimulationJson(s);
    if (format == DesignFormat::Csv) return completeSimulationCsv(s);
    return completeSimulationText(s);
}

}  // namespace

Result<CompleteCircuitAnswer> completeCircuitAnswer(const RegulatorDesign& design,
                                                    const CompleteAnswer& a,
                                                    const DesignSettings& settings,
                                                    const std::filesystem::path& executable) {
    const bool spice = settings.format == DesignFormat::Spice;
    if (!spice && !settings.netlistFile && !settings.simulate) return CompleteCircuitAnswer{};
    std::string error;
    const std::optional<std::string> models = readModelLibrary(defaultModelsDir(executable), error);
    if (!models) return failed(error);
    const std::string netlist = completeNetlist(
        design, a.complete, {.inputVoltage = float(a.complete.vinHigh), .models = *models});
    if (auto bad = writeNetlistFile(settings, netlist)) return *bad;
    if (settings.simulate) {
        Result<CompleteSimulation> s = simulated(design, a, netlist);
        if (!s.ok()) return s.failure();
        return CompleteCircuitAnswer{simulationAnswer(s.value(), settings.format), s.value()};
    }
    return CompleteCircuitAnswer{spice ? std::optional<std::string>(netlist) : std::nullopt, {}};
}

std::string completeReport(const RegulatorDesign& design, const CompleteAnswer& a,
                           const PartRatings& ratings, const std::optional<CompleteSimulation>& s,
                           const ReportRun& run) {
    const ReviewedParts drawn = std::get<ReviewedParts>(reviewedParts(design, ratings));
    const DesignReview drawnReview = reviewDesign(design, drawn, a.review.assumptions);
    ReportContent page = reportContent({design, drawnReview, drawn, {}, nullptr, nullptr, run});
    page.title += ", complete circuit";
    // The circuit description's drawing, as --svg draws it; the parts by their nets where
    // the design has none.
    const std::optional<std::string> figure = completeSchematicFigure(design, a.complete, a.rows);
    page.schematicMarkup = figure ? *figure : netLabelDrawing(completeCircuit(design, a.complete));
    page.partsList = completePartsText(design, a.complete, a.rows);
    page.parts.clear();
    for (const CompleteRow& r : a.rows) {
        page.parts.push_back({r.references, r.value, r.part, r.description, r.rating, r.quantity});
    }
    page.review = &a.review;
    page.simulation.clear();
    if (s) {
        for (auto& [label, value] : completeSimulationFigures(*s))
            page.simulation.push_back({label, value, Severity::Ok, {}});
    }
    page.plots.clear();
    page.footer = "Written by trevant " + run.version + " (trevant design --circuit complete).";
    return htmlReport(page);
}

std::string completeJson(const RegulatorDesign& design, const CompleteAnswer& answer) {
    JsonWriter json(2);
    json.beginObject();
    writeDesignMembers(json, design);
    writeCompleteMembers(json, answer.complete, answer.rows);
    writeReviewMember(json, answer.review);
    json.endObject();
    return json.text() + "\n";
}

std::string completeFormatted(const RegulatorDesign& design, const CompleteAnswer& answer,
                              DesignFormat format) {
    switch (format) {
        case DesignFormat::Json:
            return completeJson(design, answer);
        case DesignFormat::Csv:
            return completeBillOfMaterials(answer.rows);
        case DesignFormat::Text:
        case DesignFormat::Bom:  // the assembly list, written with the sheets
        case DesignFormat::Spice:
            break;
    }
    return completePartsText(design, answer.complete, answer.rows) + "\n" +
           reviewText(answer.review);
}

}  // namespace trevant

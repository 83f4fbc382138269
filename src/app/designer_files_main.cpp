// The designer page's module for its downloads: each file `trevant design` writes for the
// page's fields, in any format, the schematic files and the report. The page fetches it
// when the first download is asked for; it holds the part ratings, the models and the
// series files as the results module does (designer_main.cpp).
#include <emscripten.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/circuit_answer.h"
#include "app/complete_step.h"
#include "app/design_answer.h"
#include "app/design_review_step.h"
#include "app/designer_module.h"
#include "app/report_run.h"
#include "app/schematic_files.h"
#include "app/simulate_design.h"
#include "review/report_content.h"

namespace trevant::designer {
namespace {

// Where the module keeps the program's data: its models and part ratings as they lie
// beside an installed program.
const std::filesystem::path kProgram = "/trevant/trevant";

// The complete circuit's answer, as the command gives it.
Answer completeFor(const RegulatorDesign& design, const DesignSettings& settings) {
    const Result<CompleteAnswer> complete =
        completeAnswer(design, settings.assumptions, ratings().value());
    if (!complete.ok()) return failing(complete.failure());
    const Result<CompleteCircuitAnswer> circuit =
        completeCircuitAnswer(design, complete.value(), settings, kProgram);
    if (!circuit.ok()) return failing(circuit.failure());
    const CompleteAnswer& a = complete.value();
    if (settings.format == DesignFormat::Bom && !settings.simulate) {
        return {exitstatus::kNormal,
                writeCompleteSchematicFiles({}, design, a.complete, a.rows, a.review, "")};
    }
    if (circuit.value().text) return {exitstatus::kNormal, *circuit.value().text};
    return {exitstatus::kNormal, completeFormatted(design, a, settings.format)};
}

// The drawn circuit's answer, as the command gives it where nothing is simulated.
Answer drawnFor(const RegulatorDesign& design, const DesignSettings& settings,
                const DesignReview& review) {
    const ReviewedParts parts = std::get<ReviewedParts>(reviewedParts(design, ratings().value()));
    const Result<CircuitAnswer> circuit = circuitAnswer(
        design, settings, kProgram,
        reviewLowestInput(design, parts, settings.assumptions, settings.highestInput));
    if (!circuit.ok()) return failing(circuit.failure());
    if (circuit.value().answer) return {exitstatus::kNormal, *circuit.value().answer};
    return {exitstatus::kNormal, designAnswer(design, review, settings.format)};
}

Answer answerFor(const std::vector<std::string>& args) {
    DesignSettings settings;
    const Result<Reviewed> r = reviewed(args, settings);
    if (!r.ok()) return failing(r.failure());
    const Reviewed& d = r.value();
    if (settings.circuit == Circuit::Complete) return completeFor(d.design, settings);
    return drawnFor(d.design, settings, d.review);
}

// The schematic file of the kind asked for, as --svg or --kicad writes it on `date`, of
// the drawn or the complete circuit as the options ask.
Answer sheetFor(const std::vector<std::string>& args, SchematicText kind, const std::string& date) {
    DesignSettings settings;
    const Result<Reviewed> r = reviewed(args, settings);
    if (!r.ok()) return failing(r.failure());
    const RegulatorDesign& design = r.value().design;
    if (settings.circuit != Circuit::Complete) {
        return {exitstatus::kNormal,
                schematicText(design, r.value().review, kind, date).value_or("")};
    }
    const Result<CompleteAnswer> complete =
        completeAnswer(design, settings.assumptions, ratings().value());
    if (!complete.ok()) return failing(complete.failure());
    const CompleteAnswer& a = complete.value();
    return {exitstatus::kNormal,
            completeSchematicText(design, a.complete, a.rows, a.review, kind, date).value_or("")};
}

// The page --report writes for these options (the last two "--report" and its file) at
// `when`, as a command named "trevant" writes it: the drawing of the circuit stands in
// the place of the results picture, so the page needs no picture.
Answer reportFor(const std::vector<std::string>& args, std::time_t when) {
    DesignSettings settings;
    const Result<Reviewed> r = reviewed(args, settings);
    if (!r.ok()) return failing(r.failure());
    const RegulatorDesign& design = r.value().design;
    const ReportRun run = reportRunAt(when, "trevant", "design", args);
    if (settings.circuit == Circuit::Complete) {
        const Result<CompleteAnswer> complete =
            completeAnswer(design, settings.assumptions, ratings().value());
        if (!complete.ok()) return failing(complete.failure());
        return {exitstatus::kNormal,
                completeReport(design, complete.value(), ratings().value(), std::nullopt, run)};
    }
    const ReviewedParts parts = std::get<ReviewedParts>(reviewedParts(design, ratings().value()));
    const ReportSources sources{design, r.value().review, parts, {}, nullptr, nullptr, run};
    return {exitstatus::kNormal, htmlReport(reportContent(sources))};
}

}  // namespace
}  // namespace trevant::designer

extern "C" {

// `trevant design` with these options (one a line): its exit status; the answer (or the
// refusal) is then at designerText(), designerSize() bytes long.
EMSCRIPTEN_KEEPALIVE int designerRun(const char* options) {
    using namespace trevant::designer;
    lastAnswer() = answerFor(argsOf(options));
    return lastAnswer().status;
}

// The file --svg (`kicad` 0) or --kicad (1) writes for these options on `date`
// ("2026-12-25"): its exit status, the file (or the refusal) at designerText().
EMSCRIPTEN_KEEPALIVE int designerSheet(const char* options, const char* date, int kicad) {
    using namespace trevant::designer;
    lastAnswer() = sheetFor(
        argsOf(options), kicad ? trevant::SchematicText::Kicad : trevant::SchematicText::Svg, date);
    return lastAnswer().status;
}

// The page --report writes for these options (one a line, "--report" and its file
// last) at `seconds` since 1970: its exit status, the page (or the refusal) at designerText().
EMSCRIPTEN_KEEPALIVE int designerReport(const char* options, double seconds) {
    using namespace trevant::designer;
    lastAnswer() = reportFor(argsOf(options), static_cast<std::time_t>(seconds));
    return lastAnswer().status;
}

}  // extern "C"

int main() {
    return 0;
}

// The designer page's module: `trevant design` on the page's fields, as functions the page
// calls. Each answer is the bytes the command prints for the same options; the series
// files are built into the module under /drive-c, the part ratings and the models under
// /trevant, as they lie beside a program there.
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/circuit_answer.h"
#include "app/command_result.h"
#include "app/complete_step.h"
#include "app/design_answer.h"
#include "app/design_request.h"
#include "app/design_review_step.h"
#include "app/report_run.h"
#include "app/schematic_files.h"
#include "app/simulate_design.h"
#include "console/program_exit.h"
#include "design/compute_components.h"
#include "platform/host_file_no_wait.h"
#include "platform/part_ratings_files.h"
#include "review/report_content.h"

namespace trevant {
namespace {

struct Answer {
    int status = exitstatus::kNormal;
    std::string text;  // the answer, or the one line that says why there is none
};

// The options one a line, as the page joins them.
std::vector<std::string> argsOf(const char* lines) {
    std::vector<std::string> args;
    std::string line;
    for (const char* c = lines; *c != '\0'; ++c) {
        if (*c != '\n') {
            line += *c;
            continue;
        }
        args.push_back(line);
        line.clear();
    }
    if (!line.empty()) args.push_back(line);
    return args;
}

const Result<PartRatings>& ratings() {
    static const Result<PartRatings> loaded = [] {
        auto read = loadPartRatings("/trevant/parts");
        if (auto* error = std::get_if<std::string>(&read)) {
            return Result<PartRatings>(failed("part ratings: " + *error));
        }
        return Result<PartRatings>(std::get<PartRatings>(std::move(read)));
    }();
    return loaded;
}

// The design the options ask for, computed from the series files.
Result<RegulatorDesign> computed(const std::vector<std::string>& args, DesignSettings& settings) {
    Result<RegulatorDesign> design = requestedByOptions(args, settings);
    if (!design.ok()) return design;
    if (auto bad = computeComponents(design.value(), DriveC("/drive-c", readHostFileNoWait))) {
        return failed(bad->messageWithHostPath());
    }
    return design;
}

Answer lastAnswer;
std::string lastFigure;  // the drawn circuit's schematic as the page shows it

Answer failing(const CommandFailure& failure) {
    return {exitStatusOf(failure), failure.message};
}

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

// The design the options ask for, computed and reviewed.
struct Reviewed {
    RegulatorDesign design;
    DesignReview review;
};

Result<Reviewed> reviewed(const std::vector<std::string>& args, DesignSettings& settings) {
    Result<RegulatorDesign> design = computed(args, settings);
    if (!design.ok()) return design.failure();
    if (!ratings().ok()) return ratings().failure();
    Result<DesignReview> review =
        reviewComputedDesign(design.value(), settings.assumptions, ratings().value());
    if (!review.ok()) return review.failure();
    return Reviewed{std::move(design.value()), std::move(review.value())};
}

Answer answerFor(const std::vector<std::string>& args, bool withFigure) {
    DesignSettings settings;
    lastFigure.clear();
    const Result<Reviewed> r = reviewed(args, settings);
    if (!r.ok()) return failing(r.failure());
    const Reviewed& d = r.value();
    if (withFigure) {
        lastFigure = schematicText(d.design, d.review, SchematicText::Figure, "").value_or("");
    }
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
}  // namespace trevant

extern "C" {

// `trevant design` with these options (one a line): its exit status; the answer (or the
// refusal) is then at designerText(), designerSize() bytes long. With `figure`, the drawn
// circuit's schematic for the page is at designerFigure() (empty without a design).
EMSCRIPTEN_KEEPALIVE int designerRun(const char* options, int figure) {
    trevant::lastAnswer = trevant::answerFor(trevant::argsOf(options), figure != 0);
    return trevant::lastAnswer.status;
}

EMSCRIPTEN_KEEPALIVE const char* designerText() {
    return trevant::lastAnswer.text.c_str();
}

EMSCRIPTEN_KEEPALIVE int designerSize() {
    return static_cast<int>(trevant::lastAnswer.text.size());
}

EMSCRIPTEN_KEEPALIVE const char* designerFigure() {
    return trevant::lastFigure.c_str();
}

// The file --svg (`kicad` 0) or --kicad (1) writes for these options on `date`
// ("2026-12-25"): its exit status, the file (or the refusal) at designerText().
EMSCRIPTEN_KEEPALIVE int designerSheet(const char* options, const char* date, int kicad) {
    trevant::lastAnswer = trevant::sheetFor(
        trevant::argsOf(options),
        kicad ? trevant::SchematicText::Kicad : trevant::SchematicText::Svg, date);
    return trevant::lastAnswer.status;
}

// The page --report writes for these options (one a line, "--report" and its file
// last) at `seconds` since 1970: its exit status, the page (or the refusal) at designerText().
EMSCRIPTEN_KEEPALIVE int designerReport(const char* options, double seconds) {
    trevant::lastAnswer =
        trevant::reportFor(trevant::argsOf(options), static_cast<std::time_t>(seconds));
    return trevant::lastAnswer.status;
}

}  // extern "C"

int main() {
    return 0;
}

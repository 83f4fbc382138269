#include "app/design_command.h"

#include <stdexcept>

#include "app/circuit_answer.h"
#include "app/command_io.h"
#include "app/complete_step.h"
#include "app/design_answer.h"
#include "app/design_request.h"
#include "app/design_review_step.h"
#include "app/report_run.h"
#include "app/review_options.h"
#include "app/schematic_files.h"
#include "app/simulate_design.h"
#include "console/program_exit.h"
#include "console/render.h"
#include "design/compute_components.h"
#include "frontends/snapshot/png_writer.h"
#include "platform/atomic_file.h"
#include "results/results_screen.h"
#include "review/monte_carlo_report.h"
#include "review/report_content.h"

namespace trevant {

namespace {

constexpr std::string_view kPrefix = "trevant design";

// The results screen as the headless snapshot of this design holds it, as PNG bytes.
std::vector<std::uint8_t> resultsPicture(const RegulatorDesign& design) {
    const Screen screen = resultsScreen(design);
    const int width = renderWidth(screen.mode);
    const int height = renderHeight(screen.mode);
    // Compressed as a snapshot is, so the file is the snapshot's byte for byte; the
    // graphics screen's pixels are the picture as displayed, with no copy to render.
    if (screen.mode == ScreenMode::Graphics) {
        return encodeIndexedPng(width, height, screen.pixels, PngCompression::Fast);
    }
    return encodeIndexedPng(width, height, renderPixels(screen), PngCompression::Fast);
}

// What --simulate prints: the simulation's figures, the loop, then the review joined.
std::string simulationAnswer(const RegulatorDesign& design, const DesignReview& review,
                             const SimulationReport& r, DesignFormat format) {
    if (format == DesignFormat::Json) return simulationJson(r, design, &review);
    if (format == DesignFormat::Csv) return simulationCsv(r, design);
    return simulationText(r, design, &review);
}

// What the report page is made of besides the design and its review.
struct ReportExtras {
    const ReviewedParts& parts;
    const std::optional<SimulationReport>& simulation;
    const std::optional<MonteCarloResult>& monteCarlo;
    ReportRun run;
};

std::string reportPage(const RegulatorDesign& design, const DesignReview& review,
                       std::span<const std::uint8_t> png, const ReportExtras& extras) {
    ReportSources sources{design,
                          review,
                          extras.parts,
                          std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                          extras.simulation ? &*extras.simulation : nullptr,
                          extras.monteCarlo ? &*extras.monteCarlo : nullptr,
                          extras.run};
    return htmlReport(reportContent(sources));
}

// The picture and the report (with what the simulation found, where it ran), where they
// were asked for.
std::optional<CommandFailure> writeFiles(const DesignSettings& settings,
                                         const RegulatorDesign& design, const DesignReview& review,
                                         const ReportExtras& extras) {
    try {
        // The run's day, as the report's title block gives its time ("2026-12-25 22:14 UTC").
        writeSchematicFiles({settings.svgFile, settings.kicadFile}, design, review,
                            extras.run.when.substr(0, 10));
        if (!settings.pngFile && !settings.reportFile) return std::nullopt;
        const std::vector<std::uint8_t> png = resultsPicture(design);
        if (settings.pngFile) writeFileAtomically(*settings.pngFile, png);
        if (settings.reportFile) {
            const std::string page = reportPage(design, review, png, extras);
            writeFileAtomically(*settings.reportFile, page);
        }
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    return std::nullopt;
}

// The complete design's schematic files, where asked, and its assembly list.
std::optional<CommandFailure> completeSchematics(const DesignSettings& settings,
                                                 const RegulatorDesign& design,
                                                 const CompleteAnswer& a, const ReportRun& run,
                                                 std::string& assembly) {
    try {
        assembly =
            writeCompleteSchematicFiles({settings.svgFile, settings.kicadFile}, design, a.complete,
                                        a.rows, a.review, run.when.substr(0, 10));
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    return std::nullopt;
}

// The complete circuit of a computed design, printed as asked.
std::optional<CommandFailure> completeCommand(const DesignSettings& settings,
                                              const RegulatorDesign& design, const char* argv0,
                                              const std::vector<std::string>& args) {
    if (settings.pngFile) return refused("--circuit complete has no screen picture of its own");
    if (settings.monteCarlo) {
        return refused(
            "--monte-carlo draws builds of the drawn circuit, not of --circuit complete");
    }
    const Result<PartRatings> ratings = installedRatings(argv0);
    if (!ratings.ok()) return ratings.failure();
    const Result<CompleteAnswer> complete =
        completeAnswer(design, settings.assumptions, ratings.value());
    if (!complete.ok()) return complete.failure();
    const Result<CompleteCircuitAnswer> circuit =
        completeCircuitAnswer(design, complete.value(), settings, executablePath(argv0));
    if (!circuit.ok()) return circuit.failure();
    std::string assembly;
    if (auto bad = completeSchematics(settings, design, complete.value(),
                                      reportRun(argv0, "design", args), assembly))
        return bad;
    if (settings.format == DesignFormat::Bom && !settings.simulate) return answer(assembly);
    if (settings.reportFile) {
        try {
            writeFileAtomically(
                *settings.reportFile,
                completeReport(design, complete.value(), ratings.value(),
                               circuit.value().simulation, reportRun(argv0, "design", args)));
        } catch (const std::exception& e) {
            return failed(e.what());
        }
    }
    if (circuit.value().text) return answer(*circuit.value().text);
    return answer(completeFormatted(design, complete.value(), settings.format));
}

// The Monte Carlo run --monte-carlo asks for, or none.
std::optional<MonteCarloResult> monteCarloRun(const DesignSettings& settings,
                                              const RegulatorDesign& design,
                                              const PartRatings& ratings) {
    if (!settings.monteCarlo) return std::nullopt;
    return monteCarlo(design, ratings.classes, settings.assumptions, *settings.monteCarlo);
}

// The command from its arguments to its answer; the first failure on the way ends it.
std::optional<CommandFailure> designCommand(const std::vector<std::string>& args,
                                            const char* argv0) {
    if (asksForHelp(args)) return answer(designHelp());
    DesignSettings settings;
    Result<RegulatorDesign> design = requestedByOptions(args, settings);
    if (!design.ok()) return design.failure();
    RegulatorDesign& d = design.value();
    if (auto bad = computeComponents(d, driveCFor(settings.driveCDir, argv0))) {
        return failed(bad->messageWithHostPath());
    }
    if (auto bad = vinMaxRefusal(settings.highestInput, d.minInputVoltage)) return refused(*bad);
    if (settings.circuit == Circuit::Complete) return completeCommand(settings, d, argv0, args);
    const Result<PartRatings> ratings = installedRatings(argv0);
    if (!ratings.ok()) return ratings.failure();
    const Result<DesignReview> review =
        reviewComputedDesign(d, settings.assumptions, ratings.value());
    if (!review.ok()) return review.failure();
    const ReviewedParts parts = std::get<ReviewedParts>(reviewedParts(d, ratings.value()));
    const Result<CircuitAnswer> circuit =
        circuitAnswer(d, settings, executablePath(argv0),
                      reviewLowestInput(d, parts, settings.assumptions, settings.highestInput));
    if (!circuit.ok()) return circuit.failure();
    const std::optional<SimulationReport>& simulation = circuit.value().simulation;
    DesignReview joined = review.value();
    if (simulation) joinSimulation(joined, d, *simulation);
    const std::optional<MonteCarloResult> run = monteCarloRun(settings, d, ratings.value());
    // The time and the command line only for a report or a schematic's title block: the
    // clock costs a time zone file.
    const bool dated = settings.reportFile || settings.svgFile || settings.kicadFile;
    const ReportExtras extras{parts, simulation, run,
                              dated ? reportRun(argv0, "design", args) : ReportRun{}};
    if (auto bad = writeFiles(settings, d, joined, extras)) return bad;
    const MonteCarloResult* shown = run ? &*run : nullptr;
    const std::string after =
        shown && settings.format == DesignFormat::Text ? "\n" + monteCarloText(*shown) : "";
    if (circuit.value().answer) return answer(*circuit.value().answer + after);
    if (simulation)
        return answer(simulationAnswer(d, joined, *simulation, settings.format) + after);
    return answer(designAnswer(d, joined, settings.format, shown));
}

}  // namespace

std::string designHelp() {
    return optionSynopsis("usage: trevant design", designOptions()) +
           "Computes one regulator design, as the dialogue would, and prints it with its\n"
           "review: every part against its ratings at the highest input and full load.\n"
           "\n" +
           optionHelp(designOptions()) +
           "\n"
           "Exit status: 0 done, 1 a series file, the part ratings, the picture, the\n"
           "report, the netlist or the simulation failed (or ngspice is not installed),\n"
           "2 a bad option.\n";
}

int runDesignCommand(const std::vector<std::string>& args, const char* argv0) {
    return endCommand(kPrefix, designCommand(args, argv0));
}

}  // namespace trevant

#include "app/design_command.h"

#include <stdexcept>

#include "app/circuit_answer.h"
#include "app/command_io.h"
#include "app/design_answer.h"
#include "app/design_request.h"
#include "app/design_review_step.h"
#include "app/report_run.h"
#include "app/review_options.h"
#include "console/program_exit.h"
#include "console/render.h"
#include "design/compute_components.h"
#include "frontends/snapshot/png_writer.h"
#include "platform/atomic_file.h"
#include "results/results_screen.h"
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

// What the report page is made of besides the design and its review.
struct ReportExtras {
    const ReviewedParts& parts;
    const std::optional<SimulationReport>& simulation;
    ReportRun run;
};

std::string reportPage(const RegulatorDesign& design, const DesignReview& review,
                       std::span<const std::uint8_t> png, const ReportExtras& extras) {
    ReportSources sources{design,
                          review,
                          extras.parts,
                          std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                          extras.simulation ? &*extras.simulation : nullptr,
                          nullptr,
                          extras.run};
    return htmlReport(reportContent(sources));
}

// The picture and the report (with what the simulation found, where it ran), where they
// were asked for; false after a message.
bool writeFiles(const DesignSettings& settings, const RegulatorDesign& design,
                const DesignReview& review, const ReportExtras& extras) {
    if (!settings.pngFile && !settings.reportFile) return true;
    try {
        const std::vector<std::uint8_t> png = resultsPicture(design);
        if (settings.pngFile) writeFileAtomically(*settings.pngFile, png);
        if (settings.reportFile) {
            const std::string page = reportPage(design, review, png, extras);
            writeFileAtomically(*settings.reportFile, page);
        }
    } catch (const std::exception& e) {
        writeError(kPrefix, e.what());
        return false;
    }
    return true;
}

// The review of the computed design with the installed ratings, or the message that says
// why there is none.
std::optional<std::string> reviewed(const RegulatorDesign& design, const DesignSettings& settings,
                                    const char* argv0, std::optional<PartRatings>& ratings,
                                    std::optional<DesignReview>& review) {
    auto loaded = installedRatings(argv0);
    if (auto* error = std::get_if<std::string>(&loaded)) return *error;
    ratings = std::get<PartRatings>(std::move(loaded));
    auto result = reviewComputedDesign(design, settings.assumptions, *ratings);
    if (auto* failed = std::get_if<std::string>(&result)) return *failed;
    review = std::get<DesignReview>(std::move(result));
    return std::nullopt;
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
    if (asksForHelp(args)) return writeOut(designHelp()) ? 0 : exitstatus::kErrorStop;
    DesignSettings settings;
    std::string error;
    if (auto refused = readOptions(designOptions(), args, settings)) error = *refused;
    std::optional<RegulatorDesign> design;
    if (error.empty()) design = designRecord(settings, error);
    if (auto refused = assumptionsRefusal(settings.assumptions); design && refused) {
        error = *refused;
        design.reset();
    }
    if (!design) {
        writeError(kPrefix, error);
        return exitstatus::kUsage;
    }
    if (auto failed = computeComponents(*design, driveCFor(settings.driveCDir, argv0))) {
        writeError(kPrefix, failed->messageWithHostPath());
        return exitstatus::kErrorStop;
    }
    std::optional<PartRatings> ratings;
    std::optional<DesignReview> review;
    if (auto failed = reviewed(*design, settings, argv0, ratings, review)) {
        writeError(kPrefix, *failed);
        return exitstatus::kErrorStop;
    }
    const CircuitAnswer circuit = circuitAnswer(*design, settings, executablePath(argv0));
    if (circuit.status != 0) {
        writeError(kPrefix, circuit.message);
        return circuit.status;
    }
    const ReviewedParts parts = std::get<ReviewedParts>(reviewedParts(*design, *ratings));
    const ReportExtras extras{parts, circuit.simulation, reportRun(argv0, "design", args)};
    if (!writeFiles(settings, *design, *review, extras)) {
        return exitstatus::kErrorStop;
    }
    if (!writeOut(circuit.answer ? *circuit.answer
                                 : designAnswer(*design, *review, settings.format))) {
        writeError(kPrefix, "cannot write standard output");
        return exitstatus::kErrorStop;
    }
    return exitstatus::kNormal;
}

}  // namespace trevant

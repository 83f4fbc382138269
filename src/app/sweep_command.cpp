#include "app/sweep_command.h"

#include "app/command_io.h"
#include "app/design_review_step.h"
#include "app/review_options.h"
#include "app/sweep_request.h"
#include "console/program_exit.h"
#include "design/compute_components.h"
#include "review/design_json.h"
#include "review/design_row.h"
#include "review/review_json.h"

namespace trevant {

namespace {

constexpr std::string_view kPrefix = "trevant sweep";

// One design as the sweep prints it: a CSV row, or a JSON object on a line of its own in
// an array of one design a line (a document for a JSON reader, and lines for a tool that
// takes one design at a time).
std::string sweepRow(const RegulatorDesign& design, const DesignReview& review, SweepFormat format,
                     bool last) {
    if (format == SweepFormat::Csv) return designRow(design, review);
    JsonWriter json;
    json.beginObject();
    writeDesignMembers(json, design);
    writeReviewMember(json, review);
    json.endObject();
    return json.text() + (last ? "\n" : ",\n");
}

// Reviews each design and writes its row at once, so that the output is never held whole;
// the exit status.
int writeRows(const std::vector<RegulatorDesign>& designs, const SweepSettings& settings,
              const PartRatings& ratings) {
    const bool json = settings.format == SweepFormat::Json;
    bool written = writeOut(json ? "[\n" : designRowHeader());
    for (std::size_t i = 0; written && i < designs.size(); ++i) {
        auto review = reviewComputedDesign(designs[i], settings.assumptions, ratings);
        if (auto* failed = std::get_if<std::string>(&review)) {
            writeError(kPrefix, *failed);
            return exitstatus::kErrorStop;
        }
        written = writeOut(sweepRow(designs[i], std::get<DesignReview>(review), settings.format,
                                    i + 1 == designs.size()));
    }
    if (written && json) written = writeOut("]\n");
    if (!written) {
        writeError(kPrefix, "cannot write standard output");
        return exitstatus::kErrorStop;
    }
    return exitstatus::kNormal;
}

}  // namespace

std::string sweepHelp() {
    return optionSynopsis("usage: trevant sweep", sweepOptions()) +
           "Computes every design of a grid, both polarities unless one is named, and\n"
           "prints one CSV row or one JSON object a design, each with its review: the\n"
           "verdict and the worst finding.\n"
           "\n" +
           optionHelp(sweepOptions()) +
           "\n"
           "Exit status: 0 done, 1 a series file or the part ratings failed, 2 a bad\n"
           "option.\n";
}

int runSweepCommand(const std::vector<std::string>& args, const char* argv0) {
    if (asksForHelp(args)) return writeOut(sweepHelp()) ? 0 : exitstatus::kErrorStop;
    SweepSettings settings;
    std::string error;
    if (auto refused = readOptions(sweepOptions(), args, settings)) error = *refused;
    std::optional<std::vector<RegulatorDesign>> designs;
    if (error.empty()) designs = sweepRecords(settings, error);
    if (!designs) {
        writeError(kPrefix, error);
        return exitstatus::kUsage;
    }
    const DriveC driveC = driveCFor(settings.driveCDir, argv0);
    for (RegulatorDesign& design : *designs) {
        if (auto failed = computeComponents(design, driveC)) {
            writeError(kPrefix, failed->messageWithHostPath());
            return exitstatus::kErrorStop;
        }
        if (auto refused = vinMaxRefusal(settings.assumptions.vinMax, design.minInputVoltage)) {
            writeError(kPrefix, *refused);
            return exitstatus::kUsage;
        }
    }
    auto ratings = installedRatings(argv0);
    if (auto* failed = std::get_if<std::string>(&ratings)) {
        writeError(kPrefix, *failed);
        return exitstatus::kErrorStop;
    }
    return writeRows(*designs, settings, std::get<PartRatings>(ratings));
}

}  // namespace trevant

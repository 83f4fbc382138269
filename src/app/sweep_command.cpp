#include "app/sweep_command.h"

#include "app/command_io.h"
#include "app/design_review_step.h"
#include "app/sweep_request.h"
#include "console/program_exit.h"
#include "design/compute_components.h"
#include "review/design_json.h"
#include "review/design_row.h"
#include "review/review_json.h"

namespace trevant {

namespace {

constexpr std::string_view kPrefix = "trevant sweep";

// A JSON array of one design object a line: a document for a JSON reader, and lines for
// a tool that takes one design at a time.
std::string jsonArray(const std::vector<RegulatorDesign>& designs,
                      const std::vector<DesignReview>& reviews) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < designs.size(); ++i) {
        JsonWriter json;
        json.beginObject();
        writeDesignMembers(json, designs[i]);
        writeReviewMember(json, reviews[i]);
        json.endObject();
        out += json.text() + (i + 1 < designs.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

std::string csvTable(const std::vector<RegulatorDesign>& designs,
                     const std::vector<DesignReview>& reviews) {
    std::string out = designRowHeader();
    for (std::size_t i = 0; i < designs.size(); ++i) out += designRow(designs[i], reviews[i]);
    return out;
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
    }
    auto ratings = installedRatings(argv0);
    if (auto* failed = std::get_if<std::string>(&ratings)) {
        writeError(kPrefix, *failed);
        return exitstatus::kErrorStop;
    }
    std::vector<DesignReview> reviews;
    for (const RegulatorDesign& design : *designs) {
        auto review =
            reviewComputedDesign(design, settings.assumptions, std::get<PartRatings>(ratings));
        if (auto* failed = std::get_if<std::string>(&review)) {
            writeError(kPrefix, *failed);
            return exitstatus::kErrorStop;
        }
        reviews.push_back(std::get<DesignReview>(std::move(review)));
    }
    const std::string out = settings.format == SweepFormat::Json ? jsonArray(*designs, reviews)
                                                                 : csvTable(*designs, reviews);
    if (!writeOut(out)) {
        writeError(kPrefix, "cannot write standard output");
        return exitstatus::kErrorStop;
    }
    return exitstatus::kNormal;
}

}  // namespace trevant

#include "app/sweep_command.h"

#include "app/command_io.h"
#include "app/complete_step.h"
#include "app/design_review_step.h"
#include "app/sweep_request.h"
#include "complete/complete_text.h"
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

// Every design's complete circuit, as CSV rows or JSON objects.
Result<std::string> completeSweep(const std::vector<RegulatorDesign>& designs,
                                  const SweepSettings& settings, const PartRatings& ratings) {
    const bool json = settings.format == SweepFormat::Json;
    std::string out = json ? "[\n" : completeRowHeader();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Result<CompleteAnswer> answer =
            completeAnswer(designs[i], settings.assumptions, ratings);
        if (!answer.ok()) return answer.failure();
        const CompleteAnswer& a = answer.value();
        if (!json) {
            out += completeRow(designs[i], a.complete, a.review);
            continue;
        }
        JsonWriter writer;
        writer.beginObject();
        writeDesignMembers(writer, designs[i]);
        writeCompleteMembers(writer, a.complete, a.rows);
        writeReviewMember(writer, a.review);
        writer.endObject();
        out += writer.text() + (i + 1 < designs.size() ? ",\n" : "\n");
    }
    return json ? out + "]\n" : out;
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

namespace {

// The command from its arguments to its answer; the first failure on the way ends it.
std::optional<CommandFailure> sweepCommand(const std::vector<std::string>& args,
                                           const char* argv0) {
    if (asksForHelp(args)) return answer(sweepHelp());
    SweepSettings settings;
    if (auto bad = readOptions(sweepOptions(), args, settings)) return refused(*bad);
    Result<std::vector<RegulatorDesign>> designs = sweepRecords(settings);
    if (!designs.ok()) return designs.failure();
    const DriveC driveC = driveCFor(settings.driveCDir, argv0);
    for (RegulatorDesign& design : designs.value()) {
        if (auto bad = computeComponents(design, driveC)) return failed(bad->messageWithHostPath());
    }
    const Result<PartRatings> ratings = installedRatings(argv0);
    if (!ratings.ok()) return ratings.failure();
    if (settings.circuit == Circuit::Complete) {
        const Result<std::string> out = completeSweep(designs.value(), settings, ratings.value());
        return out.ok() ? answer(out.value()) : out.failure();
    }
    std::vector<DesignReview> reviews;
    for (const RegulatorDesign& design : designs.value()) {
        Result<DesignReview> review =
            reviewComputedDesign(design, settings.assumptions, ratings.value());
        if (!review.ok()) return review.failure();
        reviews.push_back(std::move(review.value()));
    }
    return answer(settings.format == SweepFormat::Json ? jsonArray(designs.value(), reviews)
                                                       : csvTable(designs.value(), reviews));
}

}  // namespace

int runSweepCommand(const std::vector<std::string>& args, const char* argv0) {
    return endCommand(kPrefix, sweepCommand(args, argv0));
}

}  // namespace trevant

#include "app/sweep_command.h"

#include "app/command_io.h"
#include "app/complete_step.h"
#include "app/design_review_step.h"
#include "app/review_options.h"
#include "app/simulate_design.h"
#include "app/sweep_request.h"
#include "complete/complete_text.h"
#include "console/program_exit.h"
#include "design/compute_components.h"
#include "platform/loop_stability.h"
#include "platform/model_library.h"
#include "review/design_json.h"
#include "review/design_row.h"
#include "review/loop_report.h"
#include "review/review_json.h"

namespace trevant {

namespace {

constexpr std::string_view kPrefix = "trevant sweep";

// A JSON array of one design object a line: a document for a JSON reader, and lines for
// a tool that takes one design at a time.
std::string jsonArray(const std::vector<RegulatorDesign>& designs,
                      const std::vector<DesignReview>& reviews,
                      const std::vector<SimulationReport>& simulations) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < designs.size(); ++i) {
        JsonWriter json;
        json.beginObject();
        writeDesignMembers(json, designs[i]);
        writeReviewMember(json, reviews[i]);
        if (!simulations.empty()) {
            json.key("loopStability");
            writeLoopStability(json, designs[i], simulations[i]);
        }
        json.endObject();
        out += json.text() + (i + 1 < designs.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

// With the simulation, four columns more at the end of each row.
std::string csvTable(const std::vector<RegulatorDesign>& designs,
                     const std::vector<DesignReview>& reviews,
                     const std::vector<SimulationReport>& simulations) {
    std::string out = designRowHeader();
    if (!simulations.empty()) out.insert(out.size() - 1, kLoopColumnHeadings);
    for (std::size_t i = 0; i < designs.size(); ++i) {
        std::string row = designRow(designs[i], reviews[i]);
        if (!simulations.empty())
            row.insert(row.size() - 1, loopColumns(designs[i], simulations[i]));
        out += row;
    }
    return out;
}

// Every design simulated, a few designs' runs side by side at a time, its findings joined
// to its review.
Result<std::vector<SimulationReport>> simulateAll(const std::vector<RegulatorDesign>& designs,
                                                  std::vector<DesignReview>& reviews,
                                                  const SweepSettings& settings,
                                                  const PartRatings& ratings, const char* argv0) {
    std::string error;
    const auto models = readModelLibrary(defaultModelsDir(executablePath(argv0)), error);
    if (!models) return failed(error);
    const float highest = float(settings.assumptions.vinMax);
    std::vector<PreparedSimulation> prepared;
    for (const RegulatorDesign& design : designs) {
        const ReviewedParts parts = std::get<ReviewedParts>(reviewedParts(design, ratings));
        const float lowest = reviewLowestInput(design, parts, settings.assumptions, highest);
        prepared.push_back(prepareSimulation(
            design, *models, {lowest, highest, settings.parts, SpiceLimits{}, false}));
    }
    std::vector<SimulationReport> out;
    const std::size_t batch = sideBySideRuns();
    for (std::size_t first = 0; first < prepared.size(); first += batch) {
        const std::size_t last = std::min(prepared.size(), first + batch);
        std::vector<std::string> decks;
        for (std::size_t i = first; i < last; ++i)
            decks.insert(decks.end(), prepared[i].decks.begin(), prepared[i].decks.end());
        std::vector<SpiceRun> runs = runNgspiceSideBySide(decks);
        auto next = runs.begin();
        for (std::size_t i = first; i < last; ++i) {
            const auto end = next + std::ptrdiff_t(prepared[i].decks.size());
            Result<SimulationReport> r = finishSimulation(
                prepared[i],
                std::vector<SpiceRun>(std::make_move_iterator(next), std::make_move_iterator(end)));
            next = end;
            if (!r.ok()) return r.failure();
            joinSimulation(reviews[i], designs[i], r.value());
            out.push_back(std::move(r.value()));
        }
    }
    return out;
}

// One design as the sweep prints it without the simulation: a CSV row, or a JSON object on
// a line of its own in the array.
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

// Reviews each design and writes its row at once, so that the output is never held whole.
std::optional<CommandFailure> writeRows(const std::vector<RegulatorDesign>& designs,
                                        const SweepSettings& settings, const PartRatings& ratings) {
    const bool json = settings.format == SweepFormat::Json;
    if (auto bad = answer(json ? "[\n" : designRowHeader())) return bad;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Result<DesignReview> review =
            reviewComputedDesign(designs[i], settings.assumptions, ratings);
        if (!review.ok()) return review.failure();
        const bool last = i + 1 == designs.size();
        if (auto bad = answer(sweepRow(designs[i], review.value(), settings.format, last))) {
            return bad;
        }
    }
    return json ? answer("]\n") : std::nullopt;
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
        if (auto bad = vinMaxRefusal(settings.assumptions.vinMax, design.minInputVoltage)) {
            return refused(*bad);
        }
    }
    const Result<PartRatings> ratings = installedRatings(argv0);
    if (!ratings.ok()) return ratings.failure();
    if (settings.circuit == Circuit::Complete && settings.simulate) {
        return refused("--simulate sweeps the drawn circuit, not --circuit complete");
    }
    if (settings.circuit == Circuit::Complete) {
        const Result<std::string> out = completeSweep(designs.value(), settings, ratings.value());
        return out.ok() ? answer(out.value()) : out.failure();
    }
    if (!settings.simulate) return writeRows(designs.value(), settings, ratings.value());
    std::vector<DesignReview> reviews;
    for (const RegulatorDesign& design : designs.value()) {
        Result<DesignReview> review =
            reviewComputedDesign(design, settings.assumptions, ratings.value());
        if (!review.ok()) return review.failure();
        reviews.push_back(std::move(review.value()));
    }
    std::vector<SimulationReport> simulations;
    if (settings.simulate) {
        Result<std::vector<SimulationReport>> all =
            simulateAll(designs.value(), reviews, settings, ratings.value(), argv0);
        if (!all.ok()) return all.failure();
        simulations = std::move(all.value());
    }
    return answer(settings.format == SweepFormat::Json
                      ? jsonArray(designs.value(), reviews, simulations)
                      : csvTable(designs.value(), reviews, simulations));
}

}  // namespace

int runSweepCommand(const std::vector<std::string>& args, const char* argv0) {
    return endCommand(kPrefix, sweepCommand(args, argv0));
}

}  // namespace trevant

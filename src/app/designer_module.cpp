#include "app/designer_module.h"

#include <emscripten.h>

#include "app/design_review_step.h"
#include "design/compute_components.h"
#include "platform/host_file_no_wait.h"
#include "platform/part_ratings_files.h"

namespace trevant::designer {

Answer& lastAnswer() {
    static Answer answer;
    return answer;
}

Answer failing(const CommandFailure& failure) {
    return {exitStatusOf(failure), failure.message};
}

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

namespace {

// The design the options ask for, computed from the series files under /drive-c.
Result<RegulatorDesign> computed(const std::vector<std::string>& args, DesignSettings& settings) {
    Result<RegulatorDesign> design = requestedByOptions(args, settings);
    if (!design.ok()) return design;
    if (auto bad = computeComponents(design.value(), DriveC("/drive-c", readHostFileNoWait))) {
        return failed(bad->messageWithHostPath());
    }
    return design;
}

}  // namespace

Result<Reviewed> reviewed(const std::vector<std::string>& args, DesignSettings& settings) {
    Result<RegulatorDesign> design = computed(args, settings);
    if (!design.ok()) return design.failure();
    if (!ratings().ok()) return ratings().failure();
    Result<DesignReview> review =
        reviewComputedDesign(design.value(), settings.assumptions, ratings().value());
    if (!review.ok()) return review.failure();
    return Reviewed{std::move(design.value()), std::move(review.value())};
}

}  // namespace trevant::designer

extern "C" {

// Where the latest answer's bytes are, and how many.
EMSCRIPTEN_KEEPALIVE const char* designerText() {
    return trevant::designer::lastAnswer().text.c_str();
}

EMSCRIPTEN_KEEPALIVE int designerSize() {
    return static_cast<int>(trevant::designer::lastAnswer().text.size());
}

}  // extern "C"

#pragma once

// What the designer page's two modules share: the options as the page passes them, the
// part ratings built into the module, the design those options ask for, computed and
// reviewed, and the latest answer the page reads back.
#include <string>
#include <vector>

#include "app/command_result.h"
#include "app/design_request.h"
#include "console/program_exit.h"
#include "review/design_review.h"
#include "review/part_ratings.h"

namespace trevant::designer {

struct Answer {
    int status = exitstatus::kNormal;
    std::string text;  // the answer, or the one line that says why there is none
};

// The answer designerText() and designerSize() give the page.
Answer& lastAnswer();

Answer failing(const CommandFailure& failure);

// The options one a line, as the page joins them.
std::vector<std::string> argsOf(const char* lines);

// The part ratings the module holds under /trevant/parts, read once.
const Result<PartRatings>& ratings();

// The design the options ask for, computed from the series files and reviewed.
struct Reviewed {
    RegulatorDesign design;
    DesignReview review;
};
Result<Reviewed> reviewed(const std::vector<std::string>& args, DesignSettings& settings);

}  // namespace trevant::designer

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ngspice.h"
#include "review/loop_gain.h"

namespace trevant {

// The loop of a netlist (as spiceNetlist writes it) measured by ngspice at every corner
// with `compensation` farads at IC1's compensation pins, the corners shared out among
// a few ngspice runs side by side.
struct LoopStabilityRun {
    SpiceRun::Status status = SpiceRun::Status::Failed;
    std::string errors;  // the standard error of a run that failed
    std::optional<LoopStability> stability;
    std::string missing;  // a corner the runs gave no loop gain for
};

LoopStabilityRun simulateLoopStability(std::string_view netlist,
                                       const std::vector<LoopCorner>& corners, double compensation);

// How many runs side by side: the processors there are, at most four.
std::size_t sideBySideRuns();

}  // namespace trevant

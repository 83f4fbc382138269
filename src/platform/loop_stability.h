#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ngspice.h"
#include "review/loop_gain.h"

namespace trevant {

// The loop of a design's netlist (as spiceNetlist writes it) measured by ngspice at every corner
// with `compensation` farads at IC1's compensation pins, the corners shared out among
// a few ngspice runs side by side.
//
// To size the compensation of a circuit that adds parts to the drawn one: write its
// netlist with the same nodes (VLOOP from IC1's output to what it drives, the .params
// vin, iload, wiper, esr, ic1scale and ccomp), take the corners from loopCorners, measure
// it here with ccomp 0 (or any value), and ask compensationFor(*run.stability, 50) for
// the smallest E6 capacitor that holds 50 degrees at every corner; measuring again with
// it gives the margins per corner as compensated (run.stability->corners[k].margins).
struct LoopStabilityRun {
    SpiceRun::Status status = SpiceRun::Status::Failed;
    std::string errors;  // the standard error of a run that failed
    std::optional<LoopStability> stability;
    std::string missing;  // a corner the runs gave no loop gain for
};

LoopStabilityRun simulateLoopStability(std::string_view netlist, const RegulatorDesign& design,
                                       const std::vector<LoopCorner>& corners, double compensation);

// The same in two steps, for a caller that runs these decks beside others of its own:
// the decks, the corners shared out among them, and the stability from their runs.
std::vector<std::string> loopStabilityDecks(std::string_view netlist, const RegulatorDesign& design,
                                            const std::vector<LoopCorner>& corners,
                                            double compensation);
LoopStabilityRun loopStabilityFrom(std::vector<SpiceRun> runs,
                                   const std::vector<LoopCorner>& corners, double compensation);

// How many runs side by side: the processors this process may use, at most four.
std::size_t sideBySideRuns();

}  // namespace trevant

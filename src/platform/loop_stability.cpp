#include "platform/loop_stability.h"

#include <sched.h>

#include <algorithm>
#include <map>

namespace trevant {

std::size_t sideBySideRuns() {
#if defined(__EMSCRIPTEN__)
    return 1;  // a web page has no processors to share out, nor ngspice to run on them
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    const int usable = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp<std::size_t>(std::size_t(usable), 1, 4);
#endif
}

std::vector<std::string> loopStabilityDecks(std::string_view netlist, const RegulatorDesign& design,
                                            const std::vector<LoopCorner>& corners,
                                            double compensation) {
    const std::size_t runs = std::min(sideBySideRuns(), std::max<std::size_t>(corners.size(), 1));
    const std::size_t share = (corners.size() + runs - 1) / runs;
    std::vector<std::string> decks;
    for (std::size_t first = 0; first < corners.size(); first += share) {
        const std::size_t last = std::min(corners.size(), first + share);
        const std::vector<LoopCorner> part(corners.begin() + first, corners.begin() + last);
        decks.push_back(loopGainDeck(netlist, design, part, first, compensation));
    }
    return decks;
}

LoopStabilityRun loopStabilityFrom(std::vector<SpiceRun> runs,
                                   const std::vector<LoopCorner>& corners, double compensation) {
    LoopStabilityRun result;
    std::map<std::string, std::string> files;
    result.status = SpiceRun::Status::Ran;
    for (SpiceRun& run : runs) {
        if (run.status != SpiceRun::Status::Ran && result.status == SpiceRun::Status::Ran) {
            result.status = run.status;
            result.errors = run.errors;
        }
        files.merge(run.files);
    }
    if (result.status != SpiceRun::Status::Ran) return result;
    result.stability = loopStability(corners, files, compensation, result.missing);
    return result;
}

LoopStabilityRun simulateLoopStability(std::string_view netlist, const RegulatorDesign& design,
                                       const std::vector<LoopCorner>& corners,
                                       double compensation) {
    return loopStabilityFrom(
        runNgspiceSideBySide(loopStabilityDecks(netlist, design, corners, compensation)), corners,
        compensation);
}

}  // namespace trevant

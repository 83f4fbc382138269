// ngspice in a web page: there is none, and a page cannot start a program. The designer
// page never asks for a simulation; were it asked, the answer would be the command's own
// message for a machine without ngspice.
#include "platform/ngspice.h"

namespace trevant {

namespace {

SpiceRun notInstalled() {
    SpiceRun run;
    run.status = SpiceRun::Status::NotInstalled;
    return run;
}

}  // namespace

std::optional<std::filesystem::path> findNgspice() {
    return std::nullopt;
}

SpiceRun runNgspice(std::string_view, const SpiceLimits&) {
    return notInstalled();
}

std::vector<SpiceRun> runNgspiceSideBySide(const std::vector<std::string>& decks,
                                           const SpiceLimits&) {
    return std::vector<SpiceRun>(decks.size(), notInstalled());
}

}  // namespace trevant

// The program in a web page: the dialogue on the browser front end, again and again. The
// series files are built into the module under /drive-c.
#include <exception>
#include <string>

#include "console/program_exit.h"
#include "console/screen_services.h"
#include "design/drive_c.h"
#include "dialogue/program.h"
#include "frontends/web/web_frontend.h"
#include "platform/host_file_no_wait.h"

namespace trevant {
namespace {

ProgramExit runDialogue(ScreenServices& services, const DriveC& driveC) {
    try {
        return {runProgram(services, driveC), ""};
    } catch (const ProgramExit& exit) {
        return exit;
    } catch (const std::exception& error) {
        return {exitstatus::kErrorStop, error.what()};
    }
}

ProgramExit runOnce(WebFrontend& frontend, const DriveC& driveC) {
    ScreenServices services(frontend);
    ProgramExit outcome = runDialogue(services, driveC);
    frontend.showLast(services.screen());
    return outcome;
}

}  // namespace
}  // namespace trevant

int main() {
    trevant::WebFrontend frontend;
    // The native program's reader: it also keeps iostreams, and their locales, out of the
    // module.
    const trevant::DriveC driveC("/drive-c", trevant::readHostFileNoWait);
    for (;;) {
        const trevant::ProgramExit outcome = trevant::runOnce(frontend, driveC);
        frontend.awaitRestart(outcome.status, outcome.message);
    }
}

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/terminal_caps.h"

namespace trevant {

enum class FrontendChoice { Default, Terminal, Window, Headless };

struct Options {
    FrontendChoice frontend = FrontendChoice::Default;
    std::optional<std::string> snapshotsDir;
    std::optional<std::string> driveCDir;
    // How the terminal shows the graphics screen; the other front ends ignore it.
    std::optional<TerminalGraphics> graphics;
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a bad command line returns nullopt and puts the reason in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The one-line synopsis, and the full help (synopsis and one line per option).
std::string usageLine();
std::string helpText();

// The front end to use when none was named: the terminal when both standard input and
// standard output are terminals, otherwise none (a usage error).
std::optional<FrontendChoice> resolveFrontend(FrontendChoice chosen, bool stdinIsTerminal,
                                              bool stdoutIsTerminal);

// The folder that stands for drive C: when --drive-c is not given: the drive-c folder laid
// out beside the program by the build, else the one under the install's data directory.
std::filesystem::path defaultDriveCRoot(const std::filesystem::path& executable);

}  // namespace trevant

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trevant {

enum class FrontendChoice { Default, Terminal, Window, Headless };

struct Options {
    FrontendChoice frontend = FrontendChoice::Default;
    std::optional<std::string> snapshotsDir;
    std::optional<std::string> driveCDir;
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a bad command line returns nullopt and puts the reason in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace trevant

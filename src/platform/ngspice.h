#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trevant {

// One batch run of the ngspice circuit simulator.
struct SpiceRun {
    enum class Status {
        Ran,           // ngspice ran and ended with status 0
        NotInstalled,  // no ngspice on the PATH
        Failed         // it could not be started, or it reported an error (see `errors`)
    };
    Status status = Status::Failed;
    std::string output;                        // its standard output
    std::string errors;                        // its standard error, or why it could not be started
    std::map<std::string, std::string> files;  // the .data files it wrote (wrdata), by name
};

// The ngspice program on the PATH, if there is one.
std::optional<std::filesystem::path> findNgspice();

// Runs `ngspice -b` on `deck` (a netlist with its .control block, .end last) in a fresh
// temporary folder, without a shell; the folder and all in it are removed afterwards.
SpiceRun runNgspice(std::string_view deck);

// Runs each deck as runNgspice does, all of them at once (one ngspice each), and waits
// for every one; an ending signal stops them all.
std::vector<SpiceRun> runNgspiceSideBySide(const std::vector<std::string>& decks);

}  // namespace trevant

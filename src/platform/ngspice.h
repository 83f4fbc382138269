#pragma once

#include <chrono>
#include <cstddef>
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
        Failed         // it could not be started, was stopped, or reported an error
    };
    Status status = Status::Failed;
    std::string output;                        // its standard output
    std::string errors;                        // its standard error
    std::map<std::string, std::string> files;  // the .data files it wrote (wrdata), by name
    // Why the run failed in the runner's own words ("ran past its time limit of 120 s",
    // "was killed by SIGSEGV", "cannot start ...: reason"); empty when ngspice ended by
    // itself with a status, whose reason is then in `errors`.
    std::string failure;
};

// How long ngspice may run and how much it may print (standard output and error
// together) before it is stopped. The time is several times what the longest simulation
// of any design takes (about 16 s, near Q1's breakdown: bench/simulate_time.sh).
struct SpiceLimits {
    std::chrono::milliseconds time{std::chrono::seconds(120)};
    std::size_t outputBytes = std::size_t{16} << 20;
};

// The ngspice program on the PATH, if there is one: the first regular, executable file
// named ngspice in a folder of the PATH, as an absolute path (a relative folder on the
// PATH is taken from the working folder).
std::optional<std::filesystem::path> findNgspice();

// Runs `ngspice -b -n` on `deck` (a netlist with its .control block, .end last) in a
// fresh temporary folder, without a shell and without the user's .spiceinit, in a
// process group of its own; its output is read through pipes, and only regular files are
// read back from the folder. Past either limit, at an ending signal, and once it has
// ended, its whole group is killed; the folder and all in it are removed afterwards.
SpiceRun runNgspice(std::string_view deck, const SpiceLimits& limits = {});

// Runs each deck as runNgspice does, all of them at once (one ngspice each), and waits
// for every one; the time limit is for them all, the output limit for each; an ending
// signal stops them all.
std::vector<SpiceRun> runNgspiceSideBySide(const std::vector<std::string>& decks,
                                           const SpiceLimits& limits = {});

}  // namespace trevant

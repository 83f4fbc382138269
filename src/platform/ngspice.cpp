#include "platform/ngspice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "review/simulation.h"

extern char** environ;

namespace trevant {

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A private temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string name = (base / "trevant-spice-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Starts `program -b deck.cir` in `dir` with its output in out.txt and err.txt there; the
// exit status, or -1 (and the reason in `why`) when it could not be started.
int spawnBatch(const std::filesystem::path& program, const std::filesystem::path& dir,
               std::string& why) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // In its own folder ngspice finds no stray .spiceinit and leaves nothing behind.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::string name = program.string(), batch = "-b", deck = "deck.cir";
    char* argv[] = {name.data(), batch.data(), deck.data(), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, name.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        why = "cannot start " + name + ": " + std::strerror(failed);
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            why = std::string("cannot wait for ngspice: ") + std::strerror(errno);
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::optional<std::filesystem::path> findNgspice() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / "ngspice";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

SpiceRun runNgspice(std::string_view deck) {
    SpiceRun run;
    const std::optional<std::filesystem::path> program = findNgspice();
    if (!program) {
        run.status = SpiceRun::Status::NotInstalled;
        return run;
    }
    TemporaryFolder folder;
    if (folder.path().empty()) {
        run.errors = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return run;
    }
    {
        std::ofstream file(folder.path() / "deck.cir", std::ios::binary);
        file << deck;
        if (!file.flush()) {
            run.errors = "cannot write the netlist into " + folder.path().string();
            return run;
        }
    }
    const int status = spawnBatch(*program, folder.path(), run.errors);
    if (status < 0) return run;
    run.output = readFile(folder.path() / "out.txt");
    run.errors = readFile(folder.path() / "err.txt");
    run.status = status == 0 ? SpiceRun::Status::Ran : SpiceRun::Status::Failed;
    return run;
}

SpiceValues simulateOperatingPoint(std::string_view netlist,
                                   const std::vector<std::pair<std::string, double>>& params,
                                   const std::vector<std::string>& probes) {
    SpiceValues result;
    result.run = runNgspice(operatingPointDeck(netlist, params, probes));
    const std::map<std::string, double> printed = spiceValues(result.run.output);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        auto it = printed.find("probe_" + std::to_string(i));
        if (it != printed.end()) result.values[probes[i]] = it->second;
    }
    return result;
}

}  // namespace trevant

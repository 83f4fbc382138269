#include "platform/ngspice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/host_file_no_wait.h"
#include "review/simulation.h"

extern char** environ;

namespace trevant {

namespace {

// What ngspice wrote into the private folder, read as every file is (nothing there when
// it wrote nothing, or far more than any run of one deck prints).
std::string readFile(const std::filesystem::path& path) {
    return readHostFileNoWait(path, std::size_t{256} << 20).bytes;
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

// The signals that end the program. While ngspice runs they are held, so that ngspice
// can be stopped and its folder removed before the program ends by the same signal.
sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
    return set;
}

// Holds the ending signals in this thread for as long as it lives; `caught` is one that
// arrived meanwhile, which `release` raises again once everything is tidied away.
class HeldSignals {
public:
    HeldSignals() {
        const sigset_t set = endingSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &before_);
        fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~HeldSignals() {
        if (fd_ >= 0) ::close(fd_);
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        if (caught_) ::raise(caught_);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    const sigset_t& before() const { return before_; }
    int fd() const { return fd_; }
    // Takes a held signal off the descriptor; whether one was there.
    bool take() {
        signalfd_siginfo info{};
        if (::read(fd_, &info, sizeof info) != sizeof info) return false;
        caught_ = static_cast<int>(info.ssi_signo);
        return true;
    }
    int caught() const { return caught_; }

private:
    sigset_t before_{};
    int fd_ = -1;
    int caught_ = 0;
};

// Waits for every one of `pids` to end without polling; an ending signal stops them all
// at once. The statuses as waitpid gives them, -1 for one that could not be waited for.
std::vector<int> waitForChildren(const std::vector<pid_t>& pids, HeldSignals& held) {
    std::vector<pollfd> fds;
    for (pid_t pid : pids)
        fds.push_back({static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)), POLLIN, 0});
    fds.push_back({held.fd(), POLLIN, 0});
    std::size_t open = 0;
    for (std::size_t k = 0; k < pids.size(); ++k) open += fds[k].fd >= 0;
    const bool watching = held.fd() >= 0 && open == pids.size();
    while (watching && open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        if ((fds.back().revents & POLLIN) && held.take()) {
            for (pid_t pid : pids) ::kill(pid, SIGKILL);
        }
        for (std::size_t k = 0; k < pids.size(); ++k) {
            if (fds[k].fd >= 0 && (fds[k].revents & POLLIN)) {
                ::close(fds[k].fd);
                fds[k].fd = -1;  // poll passes over a negative descriptor
                --open;
            }
        }
    }
    for (std::size_t k = 0; k < pids.size(); ++k) {
        if (fds[k].fd >= 0) ::close(fds[k].fd);
    }
    std::vector<int> statuses;
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        statuses.push_back(status);
    }
    return statuses;
}

// Starts `program -b deck.cir` in `dir` with its output in out.txt and err.txt there; its
// process id, or 0 (and the reason in `why`) when it could not be started.
pid_t spawnBatch(const std::filesystem::path& program, const std::filesystem::path& dir,
                 const HeldSignals& held, std::string& why) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // In its own folder ngspice finds no stray .spiceinit and leaves nothing behind.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // ngspice starts with the signal mask the program had before the signals were held.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &held.before());
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::string name = program.string(), batch = "-b", deck = "deck.cir";
    char* argv[] = {name.data(), batch.data(), deck.data(), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, name.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        why = "cannot start " + name + ": " + std::strerror(failed);
        return 0;
    }
    return pid;
}

// The data files a deck wrote into its folder (wrdata's), by name.
std::map<std::string, std::string> dataFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".data")
            files[entry.path().filename().string()] = readFile(entry.path());
    }
    return files;
}

// Writes `deck` into `folder`; false, with the reason in `why`, when it cannot.
bool writeDeck(const TemporaryFolder& folder, std::string_view deck, std::string& why) {
    if (folder.path().empty()) {
        why = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    try {
        writeFileAtomically(folder.path() / "deck.cir", deck);
    } catch (const AtomicFileError& e) {
        why = e.what();
        return false;
    }
    return true;
}

// What one run left: its output, its data files and how it ended.
void collect(SpiceRun& run, const std::filesystem::path& dir, int status, const HeldSignals& held) {
    if (held.caught()) {
        run.errors = "stopped by a signal";
        return;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = readFile(dir / "out.txt");
    run.errors = readFile(dir / "err.txt");
    run.files = dataFiles(dir);
    run.status = code == 0 ? SpiceRun::Status::Ran : SpiceRun::Status::Failed;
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
    return runNgspiceSideBySide({std::string(deck)}).front();
}

std::vector<SpiceRun> runNgspiceSideBySide(const std::vector<std::string>& decks) {
    std::vector<SpiceRun> runs(decks.size());
    const std::optional<std::filesystem::path> program = findNgspice();
    if (!program) {
        for (SpiceRun& run : runs) run.status = SpiceRun::Status::NotInstalled;
        return runs;
    }
    // Declared first, so that a signal held meanwhile is raised after the folders are gone.
    HeldSignals held;
    std::vector<std::unique_ptr<TemporaryFolder>> folders;
    std::vector<pid_t> pids;
    std::vector<std::size_t> started;
    for (std::size_t k = 0; k < decks.size(); ++k) {
        folders.push_back(std::make_unique<TemporaryFolder>());
        if (!writeDeck(*folders.back(), decks[k], runs[k].errors)) continue;
        if (pid_t pid = spawnBatch(*program, folders.back()->path(), held, runs[k].errors)) {
            pids.push_back(pid);
            started.push_back(k);
        }
    }
    const std::vector<int> statuses = waitForChildren(pids, held);
    for (std::size_t n = 0; n < started.size(); ++n) {
        const std::size_t k = started[n];
        collect(runs[k], folders[k]->path(), statuses[n], held);
    }
    return runs;
}

}  // namespace trevant

#include "platform/ngspice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/atomic_file.h"
#include "review/simulation.h"

extern char** environ;

namespace trevant {

namespace {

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

// The child's standard output and error, read through pipes as it writes them: nothing
// it does to a file can hold the program up, and what it prints is counted as it comes.
class ChildOutput {
public:
    ChildOutput() {
        for (int i = 0; i < 2; ++i) {
            int fds[2];
            if (::pipe2(fds, O_CLOEXEC) != 0) continue;
            ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
            read_[i] = fds[0];
            write_[i] = fds[1];
        }
    }
    ~ChildOutput() {
        closeWriteEnds();
        for (int& fd : read_) closeFd(fd);
    }
    ChildOutput(const ChildOutput&) = delete;
    ChildOutput& operator=(const ChildOutput&) = delete;

    bool made() const { return read_[0] >= 0 && read_[1] >= 0; }
    int writeEnd(int i) const { return write_[i]; }
    int readEnd(int i) const { return read_[i]; }
    void closeWriteEnds() {
        for (int& fd : write_) closeFd(fd);
    }
    // Takes what stream `i` holds now; at its end the pipe is closed.
    void take(int i, std::string& into) {
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = ::read(read_[i], chunk, sizeof chunk);
            if (n > 0) {
                into.append(chunk, static_cast<std::size_t>(n));
                taken_ += static_cast<std::size_t>(n);
                if (taken_ > limit_) return;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) closeFd(read_[i]);
            return;
        }
    }
    std::size_t taken() const { return taken_; }
    void limit(std::size_t bytes) { limit_ = bytes; }

private:
    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int read_[2] = {-1, -1};
    int write_[2] = {-1, -1};
    std::size_t taken_ = 0;
    std::size_t limit_ = 0;
};

enum class Ending { Exited, TimedOut, TooMuchOutput, Signalled };

// Reads the child's output until it ends, a limit is passed or an ending signal comes;
// waits without polling (on a pidfd, where the kernel has them).
Ending supervise(pid_t pid, HeldSignals& held, ChildOutput& output, SpiceRun& run,
                 const SpiceLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limits.time;
    const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    Ending ending = Ending::Exited;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            ending = Ending::TimedOut;
            break;
        }
        pollfd fds[4] = {{child, POLLIN, 0},
                         {held.fd(), POLLIN, 0},
                         {output.readEnd(0), POLLIN, 0},
                         {output.readEnd(1), POLLIN, 0}};
        const int wait = child < 0 ? 50 : static_cast<int>(std::min<long long>(left, 1 << 30));
        if (::poll(fds, 4, wait) < 0 && errno != EINTR) break;
        if ((fds[1].revents & POLLIN) && held.take()) {
            ending = Ending::Signalled;
            break;
        }
        if (fds[2].revents) output.take(0, run.output);
        if (fds[3].revents) output.take(1, run.errors);
        if (output.taken() > limits.outputBytes) {
            ending = Ending::TooMuchOutput;
            break;
        }
        siginfo_t info{};
        if ((child >= 0 && (fds[0].revents & POLLIN)) ||
            (child < 0 && ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
             info.si_pid == pid)) {
            break;
        }
    }
    if (child >= 0) ::close(child);
    return ending;
}

// The status of `pid`, which has ended or been killed, as waitpid gives it; -1 on failure.
int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

std::string signalName(int sig) {
    const char* abbrev = ::sigabbrev_np(sig);
    return abbrev ? std::string("SIG") + abbrev : "signal " + std::to_string(sig);
}

// "120 s", "0.5 s".
std::string secondsText(std::chrono::milliseconds time) {
    std::string text = std::to_string(time.count() / 1000);
    if (const long long ms = time.count() % 1000; ms != 0) {
        std::string fraction = std::to_string(1000 + ms).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " s";
}

// The runner's own account of a run that did not end by itself with a status.
std::string failureOf(Ending ending, int status, const SpiceLimits& limits) {
    switch (ending) {
        case Ending::TimedOut:
            return "ran past its time limit of " + secondsText(limits.time) + " (--sim-timeout)";
        case Ending::TooMuchOutput:
            return "printed more than " + std::to_string(limits.outputBytes) +
                   " bytes (--sim-output-limit)";
        case Ending::Signalled:
            return "stopped by a signal";
        case Ending::Exited:
            break;
    }
    if (status < 0) return std::string("cannot wait for ngspice: ") + std::strerror(errno);
    if (WIFSIGNALED(status)) return "was killed by " + signalName(WTERMSIG(status));
    return "";
}

// Starts `program -b -n deck.cir` in `dir` in a process group of its own, its output into
// `output`'s pipes; its pid, or -1 (and the reason in `why`).
pid_t spawnBatch(const std::filesystem::path& program, const std::filesystem::path& dir,
                 const HeldSignals& held, const ChildOutput& output, std::string& why) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd(0), 1);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd(1), 2);
    // In its own folder ngspice finds no stray .spiceinit and leaves nothing behind; -n
    // keeps it from the user's ~/.spiceinit too, which could change every figure.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // ngspice starts with the signal mask the program had before the signals were held,
    // in a group of its own, so that whatever it starts can be stopped with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &held.before());
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    std::string name = program.string(), batch = "-b", noInit = "-n", deck = "deck.cir";
    char* argv[] = {name.data(), batch.data(), noInit.data(), deck.data(), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, name.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        why = "cannot start " + name + ": " + std::strerror(failed);
        return -1;
    }
    return pid;
}

// Runs ngspice on deck.cir in `dir` to its end or a limit; the exit status it ended with
// by itself, else -1 with the reason in run.failure.
int runBatch(const std::filesystem::path& program, const std::filesystem::path& dir,
             HeldSignals& held, const SpiceLimits& limits, SpiceRun& run) {
    ChildOutput output;
    if (!output.made()) {
        run.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return -1;
    }
    output.limit(limits.outputBytes);
    const pid_t pid = spawnBatch(program, dir, held, output, run.failure);
    output.closeWriteEnds();
    if (pid < 0) return -1;
    const Ending ending = supervise(pid, held, output, run, limits);
    // Whatever it started and left behind goes with it.
    ::kill(-pid, SIGKILL);
    if (ending == Ending::Exited) {
        output.take(0, run.output);
        output.take(1, run.errors);
    }
    const int status = reap(pid);
    run.failure = failureOf(ending, status, limits);
    if (ending == Ending::Exited && output.taken() > limits.outputBytes) {
        run.failure = failureOf(Ending::TooMuchOutput, status, limits);
    }
    if (!run.failure.empty()) return -1;
    return WEXITSTATUS(status);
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
        // Absolute: ngspice is started from a folder of its own.
        std::error_code ec;
        const std::filesystem::path candidate =
            std::filesystem::absolute(std::filesystem::path(dir) / "ngspice", ec);
        struct stat info {};
        if (ec || ::stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

SpiceRun runNgspice(std::string_view deck, const SpiceLimits& limits) {
    SpiceRun run;
    const std::optional<std::filesystem::path> program = findNgspice();
    if (!program) {
        run.status = SpiceRun::Status::NotInstalled;
        return run;
    }
    // Declared first, so that a signal held meanwhile is raised after the folder is gone.
    HeldSignals held;
    TemporaryFolder folder;
    if (folder.path().empty()) {
        run.failure = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return run;
    }
    try {
        writeFileAtomically(folder.path() / "deck.cir", deck);
    } catch (const AtomicFileError& e) {
        run.failure = e.what();
        return run;
    }
    const int status = runBatch(*program, folder.path(), held, limits, run);
    if (status < 0) return run;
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

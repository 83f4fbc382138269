#include "platform/ngspice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/host_file_no_wait.h"
#include "platform/signal_pipe.h"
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

// The signals that end the program. While ngspice runs they are held: their handlers
// only note them in the program's signal pipe (platform/signal_pipe.h), the wait for the
// children polls it, and ngspice is stopped and its folder removed before the program
// ends by the same signal.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void noteEndingSignal(int number) {
    signalpipe::note(static_cast<unsigned char>(number));
}

// Holds the ending signals for as long as it lives; `caught` is one that arrived
// meanwhile, which the destructor raises again, with the handling there was before,
// once everything is tidied away.
class HeldSignals {
public:
    HeldSignals() {
        signalpipe::open();
        signalpipe::take();  // nothing noted before this run is this run's
        ::pthread_sigmask(SIG_BLOCK, nullptr, &before_);
        struct sigaction action {};
        action.sa_handler = noteEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // A signal the program was started ignoring (nohup's SIGHUP) stays ignored.
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN)
                ::sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
    ~HeldSignals() {
        take();
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
        if (caught_) ::raise(caught_);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The signal mask the children start with: the program's own.
    const sigset_t& before() const { return before_; }
    int fd() const { return signalpipe::readEnd(); }
    // Takes the signals noted so far; whether one was there.
    bool take() {
        const std::vector<unsigned char> noted = signalpipe::take();
        if (!noted.empty() && caught_ == 0) caught_ = noted.front();
        return !noted.empty();
    }
    int caught() const { return caught_; }

private:
    sigset_t before_{};
    struct sigaction previous_[std::size(kEndingSignals)]{};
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

enum class Ending { Running, Exited, TimedOut, TooMuchOutput, Signalled };

// One ngspice started: its output as it comes, and how it ended.
struct Child {
    pid_t pid = 0;
    int pidfd = -1;
    ChildOutput output;
    Ending ending = Ending::Running;
    SpiceRun* run = nullptr;
};
using Children = std::vector<std::unique_ptr<Child>>;

// Ends every child still running, with whatever it started, as `ending`.
void stopRunning(Children& children, Ending ending) {
    for (auto& child : children) {
        if (child->ending != Ending::Running) continue;
        ::kill(-child->pid, SIGKILL);
        child->ending = ending;
    }
}

// Whether `child` has ended, as its pidfd (or, where the kernel has none, waitid) says.
bool hasEnded(const Child& child, const pollfd& fd) {
    if (child.pidfd >= 0) return fd.revents & POLLIN;
    siginfo_t info{};
    return ::waitid(P_PID, child.pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child.pid;
}

// One wait for any child's output, end or an ending signal, at most `wait` ms; false when
// an ending signal came.
bool waitOnce(Children& children, HeldSignals& held, const SpiceLimits& limits, int wait) {
    std::vector<pollfd> fds{{held.fd(), POLLIN, 0}};
    for (const auto& child : children) {
        // A child that has ended keeps its pidfd readable: watched, it would wake every
        // wait at once while the others run.
        const bool running = child->ending == Ending::Running;
        fds.push_back({running ? child->pidfd : -1, POLLIN, 0});
        fds.push_back({child->output.readEnd(0), POLLIN, 0});
        fds.push_back({child->output.readEnd(1), POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), wait) < 0 && errno != EINTR) return true;
    if ((fds[0].revents & POLLIN) && held.take()) return false;
    for (std::size_t k = 0; k < children.size(); ++k) {
        Child& child = *children[k];
        const pollfd* at = &fds[1 + 3 * k];
        if (at[1].revents) child.output.take(0, child.run->output);
        if (at[2].revents) child.output.take(1, child.run->errors);
        if (child.ending != Ending::Running) continue;
        if (child.output.taken() > limits.outputBytes) {
            ::kill(-child.pid, SIGKILL);
            child.ending = Ending::TooMuchOutput;
        } else if (hasEnded(child, at[0])) {
            child.ending = Ending::Exited;
        }
    }
    return true;
}

// Reads the children's output until every one has ended, stopping any that passes a
// limit, and all of them at an ending signal; waits without polling where the kernel has
// pidfds.
void supervise(Children& children, HeldSignals& held, const SpiceLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limits.time;
    bool pidfds = true;
    for (const auto& child : children) pidfds = pidfds && child->pidfd >= 0;
    const auto running = [&] {
        return std::any_of(children.begin(), children.end(),
                           [](const auto& c) { return c->ending == Ending::Running; });
    };
    while (running()) {
        const long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return stopRunning(children, Ending::TimedOut);
        const int wait = static_cast<int>(std::min<long long>(pidfds ? left : 50, 1 << 30));
        if (!waitOnce(children, held, limits, wait))
            return stopRunning(children, Ending::Signalled);
    }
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
        case Ending::Running:
        case Ending::Exited:
            break;
    }
    if (status < 0) return std::string("cannot wait for ngspice: ") + std::strerror(errno);
    if (WIFSIGNALED(status)) return "was killed by " + signalName(WTERMSIG(status));
    return "";
}

// The environment ngspice starts with: the program's, with glibc's allocator told to keep
// what ngspice frees for its next use instead of handing it back to the system at once.
// A loop deck frees and builds the circuit anew at each corner, and handing the memory
// back and faulting it in again took a third of the deck's time. A GLIBC_TUNABLES of the
// user's own is left as it is.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> vars;
    bool tunables = false;
    for (char** at = environ; *at; ++at) {
        vars.emplace_back(*at);
        tunables = tunables || vars.back().starts_with("GLIBC_TUNABLES=");
    }
    if (!tunables) {
        vars.emplace_back(
            "GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456"
            ":glibc.malloc.mmap_threshold=33554432");
    }
    return vars;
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
    // ngspice starts with the program's signal mask, its handlers back to the default, in
    // a group of its own, so that whatever it starts can be stopped with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &held.before());
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    std::string name = program.string(), batch = "-b", noInit = "-n", deck = "deck.cir";
    char* argv[] = {name.data(), batch.data(), noInit.data(), deck.data(), nullptr};
    std::vector<std::string> vars = childEnvironment();
    std::vector<char*> env;
    for (std::string& var : vars) env.push_back(var.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, name.c_str(), &actions, &attributes, argv, env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        why = "cannot start " + name + ": " + std::strerror(failed);
        return -1;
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

// What one run left once its ngspice has ended: the rest of its output, its data files,
// how it ended; whatever it started is stopped with it.
void collect(Child& child, const std::filesystem::path& dir, const SpiceLimits& limits) {
    ::kill(-child.pid, SIGKILL);
    SpiceRun& run = *child.run;
    if (child.ending == Ending::Exited) {
        child.output.take(0, run.output);
        child.output.take(1, run.errors);
        if (child.output.taken() > limits.outputBytes) child.ending = Ending::TooMuchOutput;
    }
    if (child.pidfd >= 0) ::close(child.pidfd);
    const int status = reap(child.pid);
    run.failure = failureOf(child.ending, status, limits);
    if (!run.failure.empty()) return;
    run.files = dataFiles(dir);
    run.status = WEXITSTATUS(status) == 0 ? SpiceRun::Status::Ran : SpiceRun::Status::Failed;
}

// Starts ngspice on `deck` in `folder`; the child, or null with the reason in run.failure.
std::unique_ptr<Child> start(const std::filesystem::path& program, const TemporaryFolder& folder,
                             std::string_view deck, const HeldSignals& held, SpiceRun& run) {
    if (!writeDeck(folder, deck, run.failure)) return nullptr;
    auto child = std::make_unique<Child>();
    child->run = &run;
    if (!child->output.made()) {
        run.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    child->pid = spawnBatch(program, folder.path(), held, child->output, run.failure);
    child->output.closeWriteEnds();
    if (child->pid <= 0) return nullptr;
    child->pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child->pid, 0));
    return child;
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
    return runNgspiceSideBySide({std::string(deck)}, limits).front();
}

std::vector<SpiceRun> runNgspiceSideBySide(const std::vector<std::string>& decks,
                                           const SpiceLimits& limits) {
    std::vector<SpiceRun> runs(decks.size());
    const std::optional<std::filesystem::path> program = findNgspice();
    if (!program) {
        for (SpiceRun& run : runs) run.status = SpiceRun::Status::NotInstalled;
        return runs;
    }
    // Declared first, so that a signal held meanwhile is raised after the folders are gone.
    HeldSignals held;
    std::vector<std::unique_ptr<TemporaryFolder>> folders;
    Children children;
    std::vector<std::size_t> started;
    for (std::size_t k = 0; k < decks.size(); ++k) {
        folders.push_back(std::make_unique<TemporaryFolder>());
        if (auto child = start(*program, *folders.back(), decks[k], held, runs[k])) {
            children.push_back(std::move(child));
            started.push_back(k);
        }
    }
    supervise(children, held, limits);
    for (std::size_t n = 0; n < children.size(); ++n) {
        collect(*children[n], folders[started[n]]->path(), limits);
    }
    return runs;
}

}  // namespace trevant

// `trevant --window` as a user starts it: refused without a display, and on a display
// ended by the signals SDL turns into a quit request, as Ctrl+Break ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scoped_env.h"
#include "support/xvfb.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::XvfbServer;

// A scratch folder for one run: the program's standard error and its snapshots.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "trevant-window-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path dir_;
};

// Starts the program with the environment as it stands, no terminal, stderr to a file.
pid_t startProgram(const Scratch& scratch, bool snapshots) {
    std::string errPath = (scratch.dir() / "stderr").string();
    std::string snapDir = (scratch.dir() / "snapshots").string();
    pid_t pid = ::fork();
    if (pid == 0) {
        int in = ::open("/dev/null", O_RDONLY);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(in, 1);
        ::dup2(err, 2);
        if (snapshots) {
            ::execl(TREVANT_BINARY, TREVANT_BINARY, "--window", "--snapshots", snapDir.c_str(),
                    static_cast<char*>(nullptr));
        } else {
            ::execl(TREVANT_BINARY, TREVANT_BINARY, "--window", static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    return pid;
}

int exitStatus(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);  // a crash shows as 1000+
    return WEXITSTATUS(status);
}

// The sanitizer build's program must not fail on libdbus's process-long allocations.
void tolerateLibraryLeaks(ScopedEnv& env, const Scratch& scratch) {
    fs::path file = scratch.dir() / "lsan.supp";
    std::ofstream(file) << "leak:libdbus-1.so\n";
    env.set("LSAN_OPTIONS", "suppressions=" + file.string());
}

// Its message alone: no word from the libraries it tried the displays with (libwayland
// speaks up where there is no XDG_RUNTIME_DIR).
TEST(WindowProgram, WithoutDisplayRefusesWithAMessageAndStatus1) {
    for (bool runtimeDir : {true, false}) {
        Scratch scratch;
        ScopedEnv env;
        env.unset("DISPLAY").unset("WAYLAND_DISPLAY").unset("SDL_VIDEODRIVER");
        if (runtimeDir)
            env.set("XDG_RUNTIME_DIR", scratch.dir().string());
        else
            env.unset("XDG_RUNTIME_DIR");
        env.set("SDL_AUDIODRIVER", "dummy");
        tolerateLibraryLeaks(env, scratch);
        EXPECT_EQ(exitStatus(startProgram(scratch, false)), 1);
        const std::string said = scratch.read("stderr");
        EXPECT_EQ(said.rfind("trevant: cannot open the window: no display available", 0), 0u)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

class WindowProgramOnDisplay : public ::testing::TestWithParam<int> {};

// Ctrl+C in the terminal that started it, or a polite kill, ends it as Ctrl+Break does.
TEST_P(WindowProgramOnDisplay, SignalAtTheTitleScreenEndsItAsCtrlBreak) {
    XvfbServer xvfb;
    if (!xvfb.started()) GTEST_SKIP() << xvfb.failure();
    Scratch scratch;
    ScopedEnv env;
    env.set("DISPLAY", xvfb.display()).unset("WAYLAND_DISPLAY").set("SDL_VIDEODRIVER", "x11");
    env.set("SDL_AUDIODRIVER", "dummy");
    tolerateLibraryLeaks(env, scratch);
    pid_t pid = startProgram(scratch, true);
    // The first snapshot is written as the title screen starts to wait for Enter.
    fs::path first = scratch.dir() / "snapshots" / "0001.json";
    for (int i = 0; i < 600 && !fs::exists(first); ++i) ::usleep(50 * 1000);
    ASSERT_TRUE(fs::exists(first)) << scratch.read("stderr");
    ::kill(pid, GetParam());
    EXPECT_EQ(exitStatus(pid), 130) << scratch.read("stderr");
}

INSTANTIATE_TEST_SUITE_P(WindowProgram, WindowProgramOnDisplay, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                             return info.param == SIGINT ? "Sigint" : "Sigterm";
                         });

}  // namespace
}  // namespace trevant

#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace trevant::testing {

// A private X server for a test. Xvfb picks a free display number itself (-displayfd),
// so tests running side by side never collide. When it cannot start, started() is false
// and failure() says why, for GTEST_SKIP.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& geometry = "1280x1024x24") { start(geometry); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return !display_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::string& display() const { return display_; }  // ":NN"

private:
    // Long enough for a loaded machine; only reached when Xvfb hangs at start.
    static constexpr int kStartLimitMs = 20000;

    void start(const std::string& geometry) {
        int fds[2];
        if (::pipe(fds) != 0) {
            failure_ = "pipe failed";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) runServer(fds, geometry);
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            failure_ = "fork failed";
            return;
        }
        std::string number = readLine(fds[0]);
        ::close(fds[0]);
        if (number.empty()) {
            failure_ = "Xvfb did not start (is the xvfb package installed?)";
            return;
        }
        display_ = ":" + number;
    }

    [[noreturn]] static void runServer(int fds[2], const std::string& geometry) {
        ::close(fds[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a test that crashed
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(),
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }

    static std::string readLine(int fd) {
        std::string out;
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, kStartLimitMs) == 1) {
            char c;
            if (::read(fd, &c, 1) != 1 || c == '\n') break;
            out.push_back(c);
        }
        return out;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

}  // namespace trevant::testing

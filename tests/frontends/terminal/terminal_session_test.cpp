#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <csignal>
#include <string>

namespace trevant {
namespace {

// A child process that takes a pseudo-terminal with a TerminalSession and then either
// works (sleeps, as if deep in a long calculation or blocked in a system call) or waits
// for a key as the front end does. The test is the terminal on the other side.
class SessionChild {
public:
    explicit SessionChild(bool awaitingKey) {
        int slave = -1;
        if (::openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0) return;
        ::tcgetattr(slave, &initial_);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(master_);
            if (::login_tty(slave) != 0) ::_exit(126);
            run(awaitingKey);
        }
        ::close(slave);
    }
    ~SessionChild() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    // Reads what the child writes until `text` has come; false if it never does.
    bool waitFor(const std::string& text) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (written_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until || !pump()) return false;
        }
        return true;
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void signal(int number) { ::kill(pid_, number); }

    // The exit status, or -1 when the child does not end in a generous while (the bound
    // only keeps a broken program from hanging the tests); a death by signal n is 1000 + n.
    int waitExit() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() > until) return -1;
            pump();
        }
        while (pump()) {
        }
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return status_;
    }
    const std::string& written() const { return written_; }
    // Whether the line discipline has its modes back (raw mode off).
    bool modesRestored() const {
        termios now{};
        if (::tcgetattr(master_, &now) != 0) return false;
        return ((now.c_lflag ^ initial_.c_lflag) & (ICANON | ECHO | ISIG | IEXTEN)) == 0;
    }

    static constexpr const char* kReady = "<ready>";

private:
    [[noreturn]] static void run(bool awaitingKey) {
        TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
        if (!awaitingKey) {
            session.write(kReady);
            for (;;) ::sleep(1);
        }
        session.awaitKeys(true);
        session.write(kReady);
        pollfd fds[2] = {{session.signalFd(), POLLIN, 0}, {session.inputFd(), POLLIN, 0}};
        while (::poll(fds, 2, -1) <= 0) {
        }
        // Ends with what it was woken by: a signal's letter, or the byte typed.
        char c = 0;
        if (fds[0].revents & POLLIN) {
            std::vector<TerminalSignal> signals = session.takeSignals();
            c = signals.empty() ? '?' : static_cast<char>(signals.front());
        } else if (::read(session.inputFd(), &c, 1) != 1) {
            c = '!';
        }
        ::_exit(static_cast<unsigned char>(c));
    }

    bool pump() {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) return false;
        char buffer[4096];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        written_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    termios initial_{};
    int status_ = -1;
    std::string written_;
};

struct EndCase {
    const char* name;
    int signal;         // sent to the program, or 0
    const char* typed;  // typed into the terminal, or null
    int status;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

const EndCase kEnds[] = {
    {"Sigterm", SIGTERM, nullptr, 143}, {"Sighup", SIGHUP, nullptr, 129},
    {"Sigquit", SIGQUIT, nullptr, 131}, {"Sigint", SIGINT, nullptr, 130},
    {"CtrlC", 0, "\x03", 130},
};

class SessionEnds : public ::testing::TestWithParam<EndCase> {};

// However busy the program is, these end it, and the terminal is given back first.
TEST_P(SessionEnds, AtOnceWhileTheProgramWorks) {
    const EndCase& c = GetParam();
    SessionChild child(false);
    ASSERT_TRUE(child.waitFor(SessionChild::kReady));
    if (c.signal) child.signal(c.signal);
    if (c.typed) child.type(c.typed);
    EXPECT_EQ(child.waitExit(), c.status);
    EXPECT_NE(child.written().find("\x1b[?1049l"), std::string::npos) << "alternate screen kept";
    EXPECT_TRUE(child.modesRestored());
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnds, ::testing::ValuesIn(kEnds));

// While a key is awaited the same signals are only noted, for the front end to act on in
// its own time, and Ctrl+C is a byte among the keys.
TEST(SessionWaitingForAKey, NotesSignalsAndTakesCtrlCAsAKey) {
    struct Case {
        int signal;
        const char* typed;
        char wokenBy;
    };
    for (Case c : {Case{SIGTERM, nullptr, 'T'}, Case{SIGINT, nullptr, 'I'}, Case{0, "\x03", 3}}) {
        SessionChild child(true);
        ASSERT_TRUE(child.waitFor(SessionChild::kReady));
        if (c.signal) child.signal(c.signal);
        if (c.typed) child.type(c.typed);
        EXPECT_EQ(child.waitExit(), c.wokenBy) << c.signal;
    }
}

}  // namespace
}  // namespace trevant

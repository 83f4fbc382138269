#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/vterm_screen.h"

namespace trevant::testing {

// The real program in a pseudo-terminal, with a real terminal emulator (libvterm) reading
// what it writes, as a user's terminal would.
class PtyTerminal {
public:
    PtyTerminal(int rows, int cols, const std::vector<std::string>& args) : vt(rows, cols) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        int slave = -1;
        if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return;
        ::tcgetattr(slave, &initialModes_);  // before the program can change them
        // Never blocking, so that typing a lot can go on reading what the program writes.
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(master_);
            if (::login_tty(slave) != 0) ::_exit(126);
            ::setenv("TERM", "xterm", 1);
            // Nothing of the terminal the tests run in: this one is the test's own.
            for (const char* name : {"COLORTERM", "TERM_PROGRAM", "KITTY_WINDOW_ID", "TMUX"}) {
                ::unsetenv(name);
            }
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(slave);
    }
    ~PtyTerminal() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeMaster();
    }
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    pid_t pid() const { return pid_; }

    // Types `bytes`, reading what the program writes meanwhile, so that neither side
    // waits for the other however much is typed. Gives up once the program takes no
    // input for a generous while.
    void type(std::string_view bytes) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!bytes.empty() && master_ >= 0 && std::chrono::steady_clock::now() < until) {
            pollfd p{master_, POLLIN | POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            if (p.revents & POLLIN) pump(0);
            if (!(p.revents & POLLOUT)) continue;
            ssize_t n = ::write(master_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                return;
            }
        }
    }

    // Reads what the program writes until `done` holds; false if it never does in a
    // generous while (the bound only keeps a broken program from hanging the tests).
    bool waitUntil(const std::function<bool()>& done, int seconds = 20) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (!pump(50) && exited()) return done();
        }
        return true;
    }

    bool waitForText(std::string_view text, int seconds = 20) {
        return waitUntil([&] { return screenContains(text); }, seconds);
    }

    bool screenContains(std::string_view text) const {
        for (int r = 1; r <= rows(); ++r) {
            if (vt.rowText(r, cols()).find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The exit status once the program has ended, reading all it writes on the way; a
    // death by signal n is 1000 + n, so it is never taken for an exit with 128 + n; -1
    // when the program does not end.
    int waitExit(int seconds = 20) {
        waitUntil([&] { return exited(); }, seconds);
        if (!exited()) return -1;
        while (pump(50)) {
        }
        return status_;
    }

    void resize(int rows, int cols) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        vt.resize(rows, cols);
        rows_ = rows;
        cols_ = cols;
        ::ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH
    }

    void hangUp() { closeMaster(); }

    // What the program has left unrestored on the terminal it ended on, or "" when it gave
    // it back as it found it: the normal screen, the cursor shown, autowrap on and the
    // line discipline's modes (raw mode off). Writes a line into the terminal to tell.
    std::string unrestored() {
        std::string faults;
        if (vt.altScreen()) faults += "still on the alternate screen; ";
        if (!vt.cursorVisible()) faults += "cursor hidden; ";
        vt.feed("\x1b[1;1H" + std::string(static_cast<std::size_t>(cols()) + 1, '#'));
        if (vt.cell(2, 1).ch != U'#') faults += "autowrap off; ";
        termios now{};
        if (master_ < 0 || ::tcgetattr(master_, &now) != 0) return faults + "terminal gone";
        if ((now.c_lflag ^ initialModes_.c_lflag) & (ICANON | ECHO | ISIG | IEXTEN)) {
            faults += "local modes changed; ";
        }
        if ((now.c_iflag ^ initialModes_.c_iflag) & (ICRNL | IXON))
            faults += "input modes changed; ";
        if ((now.c_oflag ^ initialModes_.c_oflag) & OPOST) faults += "output processing changed; ";
        return faults;
    }

    int rows() const { return rows_ ? rows_ : initialRows(); }
    int cols() const { return cols_ ? cols_ : initialCols(); }

    // Every byte the program has written so far, as the terminal received it.
    const std::string& written() const { return written_; }
    bool waitForBytes(std::string_view bytes, std::size_t from = 0, int seconds = 20) {
        return waitUntil([&] { return written_.find(bytes, from) != std::string::npos; }, seconds);
    }

    VtermScreen vt;

private:
    int initialRows() const {
        winsize ws{};
        ::ioctl(master_, TIOCGWINSZ, &ws);
        return ws.ws_row;
    }
    int initialCols() const {
        winsize ws{};
        ::ioctl(master_, TIOCGWINSZ, &ws);
        return ws.ws_col;
    }

    // One read of the program's output, if any comes within `ms`; false when none did.
    bool pump(int ms) {
        if (master_ < 0) {
            ::usleep(static_cast<useconds_t>(ms) * 1000);
            return false;
        }
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char buffer[65536];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;  // EIO once the program has closed its side
        written_.append(buffer, static_cast<std::size_t>(n));
        vt.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        return true;
    }

    bool exited() {
        if (exited_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return true;
    }

    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    termios initialModes_{};
    bool exited_ = false;
    int status_ = -1;
    int rows_ = 0;
    int cols_ = 0;
    std::string written_;
};

}  // namespace trevant::testing

#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "frontends/terminal/ansi_encoder.h"

namespace trevant {

namespace {

struct HandledSignal {
    int number;
    TerminalSignal code;
};
constexpr std::array<HandledSignal, 7> kHandled = {{
    {SIGINT, TerminalSignal::Interrupt},
    {SIGTERM, TerminalSignal::Terminate},
    {SIGQUIT, TerminalSignal::Quit},
    {SIGHUP, TerminalSignal::HangUp},
    {SIGWINCH, TerminalSignal::Resize},
    {SIGCONT, TerminalSignal::Continue},
    {SIGTSTP, TerminalSignal::Stop},
}};

// The self-pipe: written by the handlers, read by the front end. Made once per process
// and never closed, so a late signal can never write into a reused descriptor.
int gSignalPipe[2] = {-1, -1};
std::array<struct sigaction, kHandled.size()> gPrevious{};

// The session that owns the terminal, for the last-resort restore.
TerminalSession* gActive = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

extern "C" void onSignal(int number) {
    int savedErrno = errno;
    for (const HandledSignal& s : kHandled) {
        if (s.number != number) continue;
        char c = static_cast<char>(s.code);
        [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &c, 1);
    }
    errno = savedErrno;
}

void restoreActive() {
    if (gActive) gActive->restore();
}

[[noreturn]] void terminateRestoring() {
    restoreActive();
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}

void installBackstops() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(restoreActive);
    gPreviousTerminate = std::set_terminate(terminateRestoring);
}

void makeSignalPipe() {
    if (gSignalPipe[0] >= 0) return;
    if (::pipe(gSignalPipe) != 0) throw std::runtime_error("cannot create the signal pipe");
    for (int fd : gSignalPipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

}  // namespace

TerminalSession::TerminalSession(int inFd, int outFd) : in_(inFd), out_(outFd) {
    if (!::isatty(in_) || !::isatty(out_) || ::tcgetattr(in_, &saved_) != 0) {
        throw std::runtime_error("standard input and output must be a terminal");
    }
    if (gActive) throw std::runtime_error("the terminal is already in use");
    makeSignalPipe();
    installBackstops();
    gActive = this;
    reenter();
}

TerminalSession::~TerminalSession() {
    restore();
    if (gActive == this) gActive = nullptr;
}

void TerminalSession::reenter() {
    installHandlers();
    enterRawMode();
    active_ = true;
    write(AnsiEncoder::enterSequence());
}

void TerminalSession::enterRawMode() {
    termios raw = saved_;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSANOW keeps what was typed ahead: it is the user's input.
    ::tcsetattr(in_, TCSANOW, &raw);
}

void TerminalSession::restore() {
    if (!active_) return;
    active_ = false;
    write(leaveFirst_ + AnsiEncoder::leaveSequence());
    ::tcsetattr(in_, TCSANOW, &saved_);
    removeHandlers();
}

void TerminalSession::suspend() {
    restore();
    // The handlers are gone now, so this stops the process the usual way.
    ::raise(SIGTSTP);
    reenter();
}

void TerminalSession::installHandlers() {
    if (handlersInstalled_) return;
    handlersInstalled_ = true;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        ::sigaction(kHandled[i].number, &action, &gPrevious[i]);
    }
}

void TerminalSession::removeHandlers() {
    if (!handlersInstalled_) return;
    handlersInstalled_ = false;
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        ::sigaction(kHandled[i].number, &gPrevious[i], nullptr);
    }
}

int TerminalSession::signalFd() const {
    return gSignalPipe[0];
}

std::vector<TerminalSignal> TerminalSession::takeSignals() {
    std::vector<TerminalSignal> taken;
    char buffer[64];
    for (;;) {
        ssize_t n = ::read(gSignalPipe[0], buffer, sizeof buffer);
        if (n > 0) {
            for (ssize_t i = 0; i < n; ++i) taken.push_back(static_cast<TerminalSignal>(buffer[i]));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    return taken;
}

bool TerminalSession::write(std::string_view bytes) {
    while (!broken_ && !bytes.empty()) {
        ssize_t n = ::write(out_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{out_, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) broken_ = true;
        } else {
            broken_ = true;
        }
    }
    return !broken_;
}

TerminalSession::Size TerminalSession::size() const {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_row, ws.ws_col, ws.ws_xpixel, ws.ws_ypixel};
}

}  // namespace trevant

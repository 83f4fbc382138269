#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "console/program_exit.h"
#include "frontends/terminal/ansi_encoder.h"
#include "platform/signal_pipe.h"

namespace trevant {

namespace {

struct HandledSignal {
    int number;
    TerminalSignal code;
    int exitStatus;  // for the signals that end the program; else 0
};
constexpr std::array<HandledSignal, 7> kHandled = {{
    {SIGINT, TerminalSignal::Interrupt, exitstatus::kBreak},
    {SIGTERM, TerminalSignal::Terminate, exitstatus::kTerminated},
    {SIGQUIT, TerminalSignal::Quit, exitstatus::kQuit},
    {SIGHUP, TerminalSignal::HangUp, exitstatus::kHungUp},
    {SIGWINCH, TerminalSignal::Resize, 0},
    {SIGCONT, TerminalSignal::Continue, 0},
    {SIGTSTP, TerminalSignal::Stop, 0},
}};

// A signal that ends the program is taken in one of two ways. While the front end waits
// for a key, the handler only notes it in the pipe and the front end ends the program in
// ordinary code, as for a key (the exit snapshot written, the dialogue's stop shown). At
// any other moment the program may be deep in work or blocked in a system call for good
// (a file that never opens), and no flag it could poll would be seen in time; so the
// handler itself puts the terminal back, with nothing but async-signal-safe calls, and
// ends the process: it writes the leaving sequence prepared beforehand, restores the
// saved modes with tcsetattr and calls _exit with the signal's status.
volatile std::sig_atomic_t gAwaitingKey = 0;
struct PreparedRestore {
    int inFd = -1;
    int outFd = -1;
    termios modes{};
    char bytes[512] = {};
    volatile std::sig_atomic_t length = 0;  // 0 while being prepared: nothing to write
};
PreparedRestore gRestore;

void restoreAndExit(int status) {
    if (gRestore.length > 0) {
        const char* at = gRestore.bytes;
        std::size_t left = static_cast<std::size_t>(gRestore.length);
        while (left > 0) {
            ssize_t n = ::write(gRestore.outFd, at, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        ::tcsetattr(gRestore.inFd, TCSANOW, &gRestore.modes);
    }
    ::_exit(status);
}

// The handlers note each signal in the program's signal pipe (platform/signal_pipe.h),
// which the front end polls beside the terminal's bytes.
std::array<struct sigaction, kHandled.size()> gPrevious{};

// The session that owns the terminal, for the last-resort restore.
TerminalSession* gActive = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

extern "C" void onSignal(int number) {
    int savedErrno = errno;
    for (const HandledSignal& s : kHandled) {
        if (s.number != number) continue;
        if (s.exitStatus != 0 && !gAwaitingKey) restoreAndExit(s.exitStatus);
        signalpipe::note(static_cast<unsigned char>(s.code));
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

}  // namespace

TerminalSession::TerminalSession(int inFd, int outFd) : in_(inFd), out_(outFd) {
    if (!::isatty(in_) || !::isatty(out_) || ::tcgetattr(in_, &saved_) != 0) {
        throw std::runtime_error("standard input and output must be a terminal");
    }
    if (gActive) throw std::runtime_error("the terminal is already in use");
    signalpipe::open();
    installBackstops();
    gActive = this;
    reenter();
}

TerminalSession::~TerminalSession() {
    restore();
    if (gActive == this) gActive = nullptr;
}

void TerminalSession::reenter() {
    // Continued without having been stopped by us (a SIGSTOP from elsewhere, a stray
    // SIGCONT), the terminal is still on the alternate screen: only the modes again.
    const bool onAlternateScreen = active_;
    prepareRestore();
    installHandlers();
    enterRawMode();
    active_ = true;
    write(onAlternateScreen ? AnsiEncoder::modesSequence() : AnsiEncoder::enterSequence());
}

void TerminalSession::setLeaveFirst(std::string bytes) {
    leaveFirst_ = std::move(bytes);
    prepareRestore();
}

// What the signal handler writes to leave: first a string terminator, since the signal
// may cut a picture short and the terminal would otherwise take what follows as its data.
void TerminalSession::prepareRestore() {
    std::string bytes = "\x1b\\" + leaveFirst_ + AnsiEncoder::leaveSequence();
    gRestore.length = 0;
    gRestore.inFd = in_;
    gRestore.outFd = out_;
    gRestore.modes = saved_;
    std::size_t n = std::min(bytes.size(), sizeof gRestore.bytes);
    std::memcpy(gRestore.bytes, bytes.data(), n);
    gRestore.length = static_cast<std::sig_atomic_t>(n);
}

// While a key is awaited Ctrl+C is a byte among the keys, taken in its turn; at any other
// moment the terminal sends SIGINT for it, so that it ends the program whatever it does.
void TerminalSession::awaitKeys(bool awaiting) {
    if (!active_) return;
    termios modes{};
    if (::tcgetattr(in_, &modes) != 0) return;
    if (awaiting) {
        gAwaitingKey = 1;
        modes.c_lflag &= ~ISIG;
        ::tcsetattr(in_, TCSANOW, &modes);
    } else {
        modes.c_lflag |= ISIG;
        ::tcsetattr(in_, TCSANOW, &modes);
        gAwaitingKey = 0;
    }
}

void TerminalSession::enterRawMode() {
    termios raw = saved_;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    // Signals from the keyboard only for Ctrl+C, and only while no key is awaited
    // (awaitKeys); Ctrl+\ and Ctrl+Z stay keys, which the program ignores.
    raw.c_lflag |= ISIG;
    raw.c_cc[VINTR] = 0x03;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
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
    gAwaitingKey = 0;
    write(leaveFirst_ + AnsiEncoder::leaveSequence());
    ::tcsetattr(in_, TCSANOW, &saved_);
    // A signal until here restores once more and ends the program, as it should.
    removeHandlers();
    gRestore.length = 0;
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
    return signalpipe::readEnd();
}

std::vector<TerminalSignal> mergedJobControl(const std::vector<TerminalSignal>& taken) {
    const auto isJobControl = [](TerminalSignal s) {
        return s == TerminalSignal::Stop || s == TerminalSignal::Continue;
    };
    const auto last = std::find_if(taken.rbegin(), taken.rend(), isJobControl);
    const auto kept = last == taken.rend() ? taken.end() : std::prev(last.base());
    std::vector<TerminalSignal> merged;
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        if (!isJobControl(*it) || it == kept) merged.push_back(*it);
    }
    return merged;
}

std::vector<TerminalSignal> TerminalSession::takeSignals() {
    std::vector<TerminalSignal> taken;
    for (unsigned char code : signalpipe::take())
        taken.push_back(static_cast<TerminalSignal>(code));
    return mergedJobControl(taken);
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

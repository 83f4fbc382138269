#include "console/frontends/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "console/frontends/ansi_encoder.h"
#include "console/frontends/graphics_frame.h"
#include "console/frontends/terminal_caps.h"
#include "console/frontends/terminal_session.h"
#include "console/frontends/text_frame.h"
#include "console/key_decoder.h"
#include "console/program_exit.h"

namespace trevant {

namespace {

// How long to wait for the rest of an escape sequence before a lone ESC is the Esc key.
constexpr int kEscapeTimeoutMs = 50;
constexpr int kExitTerminated = 143;
constexpr int kExitHungUp = 129;

class TerminalFrontend : public Frontend {
public:
    TerminalFrontend()
        : session_(STDIN_FILENO, STDOUT_FILENO),
          graphics_(colorDepthFrom(std::getenv("COLORTERM"), std::getenv("TERM"))),
          encoder_({.backColorErase = erasesInBackgroundColor(std::getenv("TERM"))}) {}

    void present(const Screen& screen) override {
        wanted_ = screen.mode == ScreenMode::Text ? textFrame(screen) : graphics_.build(screen);
        show();
    }

    Key nextKey() override;

    void bell() override { session_.write("\a"); }

private:
    void show();
    [[noreturn]] void hangUp();
    void readInput();
    std::optional<Key> takeSignals();

    TerminalSession session_;
    GraphicsFrameBuilder graphics_;
    AnsiEncoder encoder_;
    KeyDecoder decoder_;
    TermFrame wanted_;  // what the program last asked to show
    bool inputEnded_ = false;
};

// The screen at the terminal's top-left, or, while the terminal is too small to hold it,
// a request to enlarge it.
void TerminalFrontend::show() {
    if (wanted_.rows == 0) return;
    TerminalSession::Size size = session_.size();
    bool known = size.rows > 0 && size.cols > 0;
    if (known && (size.rows < wanted_.rows || size.cols < wanted_.cols)) {
        session_.write(
            encoder_.encode(sizeNoticeFrame(size.rows, size.cols, wanted_.rows, wanted_.cols)));
    } else {
        session_.write(encoder_.encode(wanted_));
    }
}

Key TerminalFrontend::nextKey() {
    for (;;) {
        if (std::optional<Key> key = decoder_.next()) return *key;
        if (inputEnded_) hangUp();
        std::array<pollfd, 2> fds{
            {{session_.signalFd(), POLLIN, 0}, {session_.inputFd(), POLLIN, 0}}};
        int ready = ::poll(fds.data(), fds.size(), decoder_.pending() ? kEscapeTimeoutMs : -1);
        if (ready < 0) {
            if (errno != EINTR) inputEnded_ = true;
            continue;
        }
        if (ready == 0) {
            decoder_.flush();
            continue;
        }
        if (fds[0].revents & POLLIN) {
            if (std::optional<Key> key = takeSignals()) return *key;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readInput();
    }
}

// A terminal in raw mode has no end of input: reading fails only once it has been closed
// under the program, which is a hang-up whether or not SIGHUP has been taken yet (the
// kernel wakes the reader before it signals).
void TerminalFrontend::hangUp() {
    session_.restore();
    throw ProgramExit{kExitHungUp, {}};
}

void TerminalFrontend::readInput() {
    char buffer[4096];
    ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
    if (n > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file or EIO: the terminal is gone, no key can come any more.
        decoder_.flush();
        inputEnded_ = true;
    }
}

std::optional<Key> TerminalFrontend::takeSignals() {
    bool interrupted = false;
    for (TerminalSignal signal : session_.takeSignals()) {
        switch (signal) {
            case TerminalSignal::Terminate:
                session_.restore();
                throw ProgramExit{kExitTerminated, {}};
            case TerminalSignal::HangUp:
                session_.restore();
                throw ProgramExit{kExitHungUp, {}};
            case TerminalSignal::Interrupt:
                interrupted = true;
                break;
            case TerminalSignal::Stop:
                session_.suspend();
                encoder_.invalidate();
                show();
                break;
            case TerminalSignal::Continue:
                session_.reenter();
                [[fallthrough]];
            case TerminalSignal::Resize:
                encoder_.invalidate();
                show();
                break;
        }
    }
    if (interrupted) return Key::of(KeyType::Break);
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Frontend> createTerminalFrontend() {
    return std::make_unique<TerminalFrontend>();
}

}  // namespace trevant

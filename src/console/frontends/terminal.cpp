#include "console/frontends/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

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
    // What is still held back goes out before the terminal is restored.
    ~TerminalFrontend() override { flush(); }

    // Only noted here: the screen is drawn when the program has to wait for a key not yet
    // typed, so keys typed ahead (a paste) cost one redraw and one write in all rather
    // than one each. ScreenServices presents right before it asks for a key or rings,
    // and its screen outlives both calls.
    void present(const Screen& screen) override { presented_ = &screen; }

    Key nextKey() override;

    // After the screen it belongs to, in the same write.
    void bell() override {
        showPresented();
        output_ += '\a';
    }

private:
    // What the screen holds that the terminal shows; equal states look the same.
    struct ShownState {
        ScreenMode mode;
        std::array<Cell, Screen::kCols * Screen::kMaxRows> cells;
        int cursorRow;
        int cursorCol;
        bool cursorVisible;
        std::uint64_t pixelGeneration;
        friend bool operator==(const ShownState&, const ShownState&) = default;
    };
    static ShownState stateOf(const Screen& screen) {
        return {screen.mode,      screen.cells,         screen.cursorRow,
                screen.cursorCol, screen.cursorVisible, screen.pixelGeneration};
    }

    void showPresented();
    void show();
    void flush();
    void restore();
    [[noreturn]] void hangUp();
    void readInput();
    std::optional<Key> takeSignals();

    TerminalSession session_;
    GraphicsFrameBuilder graphics_;
    AnsiEncoder encoder_;
    KeyDecoder decoder_;
    const Screen* presented_ = nullptr;  // presented but not drawn yet
    std::optional<ShownState> drawn_;    // the screen as last drawn
    TermFrame wanted_;                   // what the program last asked to show
    std::string output_;                 // for the terminal, not written yet
    bool inputEnded_ = false;
};

void TerminalFrontend::showPresented() {
    if (!presented_) return;
    const Screen& screen = *presented_;
    presented_ = nullptr;
    ShownState state = stateOf(screen);
    if (drawn_ == state) return;  // a refused key, or keys that changed nothing
    drawn_ = state;
    wanted_ = screen.mode == ScreenMode::Text ? textFrame(screen) : graphics_.build(screen);
    show();
}

void TerminalFrontend::flush() {
    session_.write(output_);
    output_.clear();
}

// Whatever is still held back would land on the restored screen, so it is dropped.
void TerminalFrontend::restore() {
    output_.clear();
    session_.restore();
}

// The screen at the terminal's top-left, or, while the terminal is too small to hold it,
// a request to enlarge it.
void TerminalFrontend::show() {
    if (wanted_.rows == 0) return;
    TerminalSession::Size size = session_.size();
    bool known = size.rows > 0 && size.cols > 0;
    if (known && (size.rows < wanted_.rows || size.cols < wanted_.cols)) {
        output_ += encoder_.encode(sizeNoticeFrame(size.rows, size.cols, wanted_.rows, wanted_.cols));
    } else {
        output_ += encoder_.encode(wanted_);
    }
}

Key TerminalFrontend::nextKey() {
    for (;;) {
        if (std::optional<Key> key = decoder_.next()) return *key;
        if (inputEnded_) hangUp();
        showPresented();
        flush();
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
    restore();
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
                restore();
                throw ProgramExit{kExitTerminated, {}};
            case TerminalSignal::HangUp:
                restore();
                throw ProgramExit{kExitHungUp, {}};
            case TerminalSignal::Interrupt:
                interrupted = true;
                break;
            case TerminalSignal::Stop:
                flush();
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

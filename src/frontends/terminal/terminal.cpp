#include "frontends/terminal/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/key_decoder.h"
#include "console/program_exit.h"
#include "frontends/terminal/ansi_encoder.h"
#include "frontends/terminal/graphics_frame.h"
#include "frontends/terminal/terminal_caps.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_replies.h"
#include "frontends/terminal/terminal_session.h"
#include "frontends/terminal/text_frame.h"

namespace trevant {

namespace {

// How long to wait for the rest of an escape sequence before a lone ESC is the Esc key.
constexpr int kEscapeTimeoutMs = 50;

// How long the terminal has to answer the start-up questions. Terminals answer at once;
// one that is silent this long (counted from the questions) answers none.
constexpr std::chrono::milliseconds kAnswerTimeout{150};

class TerminalFrontend : public Frontend {
public:
    explicit TerminalFrontend(TerminalGraphics graphics)
        : session_(STDIN_FILENO, STDOUT_FILENO),
          environment_(TerminalEnvironment::current()),
          cells_(colorDepthFrom(std::getenv("COLORTERM"), std::getenv("TERM"))),
          encoder_({.backColorErase = erasesInBackgroundColor(std::getenv("TERM"))}),
          graphics_(graphics) {
        if (graphics_ != TerminalGraphics::Auto) return;
        std::string queries = graphicsQueriesFor(environment_);
        if (queries.empty()) {
            graphics_ = TerminalGraphics::Cells;
            return;
        }
        // Asked before the first screen, whose full redraw wipes anything a terminal
        // that does not understand the questions may have printed.
        session_.write(queries);
        askedAt_ = std::chrono::steady_clock::now();
    }
    // What is still held back goes out before the terminal is restored.
    ~TerminalFrontend() override { flush(); }

    // Only noted here: the screen is drawn when the program has to wait for a key not yet
    // typed, so keys typed ahead (a paste) cost one redraw and one write in all rather
    // than one each. ScreenServices presents right before it asks for a key or rings,
    // and its screen outlives both calls.
    void present(const Screen& screen) override { pending_ = &screen; }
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
    void leavePicture();
    TerminalPicture* picture();
    void awaitAnswers();
    [[noreturn]] void hangUp();
    void readInput();
    void flushInput();
    void forgetShown();
    std::optional<Key> takeSignals();

    TerminalSession session_;
    TerminalEnvironment environment_;
    GraphicsFrameBuilder cells_;
    AnsiEncoder encoder_;
    TerminalGraphics graphics_;
    std::chrono::steady_clock::time_point askedAt_;
    std::optional<TerminalPicture> picture_;
    TerminalReplyFilter replies_;
    KeyDecoder decoder_;
    const Screen* pending_ = nullptr;  // presented but not drawn yet
    std::optional<ShownState> drawn_;  // the screen as last drawn
    std::string output_;               // for the terminal, not written yet
    bool presented_ = false;
    bool showsPicture_ = false;  // the graphics screen as a picture, else wanted_
    TermFrame wanted_;           // what the program last asked to show, as cells
    bool inputEnded_ = false;
};

void TerminalFrontend::showPresented() {
    if (!pending_) return;
    const Screen& screen = *pending_;
    pending_ = nullptr;
    ShownState state = stateOf(screen);
    if (drawn_ == state) return;  // a refused key, or keys that changed nothing
    drawn_ = state;
    presented_ = true;
    showsPicture_ = false;
    if (screen.mode == ScreenMode::Text) {
        wanted_ = textFrame(screen);
    } else if (TerminalPicture* shown = picture()) {
        shown->take(screen);
        showsPicture_ = true;
    } else {
        wanted_ = cells_.build(screen);
    }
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

// The picture to show the graphics screen with, or null for cells; decided the first time
// the graphics screen is shown.
TerminalPicture* TerminalFrontend::picture() {
    if (graphics_ == TerminalGraphics::Auto) awaitAnswers();
    if (!picture_ && graphics_ == TerminalGraphics::Sixel) picture_.emplace(PictureFormat::Sixel);
    if (!picture_ && graphics_ == TerminalGraphics::Kitty) {
        picture_.emplace(PictureFormat::Kitty);
        // A kitty picture (and its patch) may outlive the alternate screen it was placed on.
        session_.setLeaveFirst(kittyErase() + kittyErasePatch());
    }
    return picture_ ? &*picture_ : nullptr;
}

// Reads input until the terminal has answered or its time is up. Whatever keys come
// meanwhile wait in the decoder for the next read.
void TerminalFrontend::awaitAnswers() {
    using Clock = std::chrono::steady_clock;
    while (!replies_.replies().deviceAttributes && !inputEnded_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            askedAt_ + kAnswerTimeout - Clock::now());
        pollfd input{session_.inputFd(), POLLIN, 0};
        int ready = ::poll(&input, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        readInput();
    }
    graphics_ = graphicsFor(replies_.replies(), environment_);
}

// The screen at the terminal's top-left, or, while the terminal is too small to hold it,
// a request to enlarge it.
void TerminalFrontend::show() {
    if (!presented_) return;
    TerminalSession::Size size = session_.size();
    bool known = size.rows > 0 && size.cols > 0;
    if (showsPicture_ && known)
        picture_->setCellSize(size.width / size.cols, size.height / size.rows);
    int rows = showsPicture_ ? picture_->rowsNeeded() : wanted_.rows;
    int cols = showsPicture_ ? picture_->colsNeeded() : wanted_.cols;
    if (known && (size.rows < rows || size.cols < cols)) {
        leavePicture();
        output_ += encoder_.encode(sizeNoticeFrame(size.rows, size.cols, rows, cols));
    } else if (showsPicture_) {
        encoder_.invalidate();  // the picture covers whatever cells were shown
        output_ += picture_->draw();
    } else {
        leavePicture();
        output_ += encoder_.encode(wanted_);
    }
}

// Takes the picture away, if shown; the cells drawn next clear the terminal first.
void TerminalFrontend::leavePicture() {
    if (!picture_ || !picture_->shown()) return;
    output_ += picture_->erase();
    encoder_.invalidate();
}

void TerminalFrontend::forgetShown() {
    encoder_.invalidate();
    if (picture_) picture_->forget();
}

Key TerminalFrontend::nextKey() {
    for (;;) {
        if (std::optional<Key> key = decoder_.next()) return *key;
        if (inputEnded_) hangUp();
        if (pending_) {
            // Drawing may read input (the first graphics screen waits for the terminal's
            // answers), so the keys are looked at again before waiting for more.
            showPresented();
            continue;
        }
        flush();
        std::array<pollfd, 2> fds{
            {{session_.signalFd(), POLLIN, 0}, {session_.inputFd(), POLLIN, 0}}};
        bool waiting = decoder_.pending() || replies_.pending();
        int ready = ::poll(fds.data(), fds.size(), waiting ? kEscapeTimeoutMs : -1);
        if (ready < 0) {
            if (errno != EINTR) inputEnded_ = true;
            continue;
        }
        if (ready == 0) {
            flushInput();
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
    throw ProgramExit{exitstatus::kHungUp, {}};
}

void TerminalFrontend::readInput() {
    char buffer[4096];
    ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
    if (n > 0) {
        std::string keys;
        replies_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
        decoder_.feed(keys);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file or EIO: the terminal is gone, no key can come any more.
        flushInput();
        inputEnded_ = true;
    }
}

// No more bytes for a while: whatever was held back as a possible answer or key sequence
// is taken as it stands.
void TerminalFrontend::flushInput() {
    std::string keys;
    replies_.flush(keys);
    decoder_.feed(keys);
    decoder_.flush();
}

std::optional<Key> TerminalFrontend::takeSignals() {
    bool interrupted = false;
    for (TerminalSignal signal : session_.takeSignals()) {
        switch (signal) {
            case TerminalSignal::Terminate:
                restore();
                throw ProgramExit{exitstatus::kTerminated, {}};
            case TerminalSignal::Quit:
                restore();
                throw ProgramExit{exitstatus::kQuit, {}};
            case TerminalSignal::HangUp:
                restore();
                throw ProgramExit{exitstatus::kHungUp, {}};
            case TerminalSignal::Interrupt:
                interrupted = true;
                break;
            case TerminalSignal::Stop:
                flush();
                session_.suspend();
                forgetShown();
                show();
                break;
            case TerminalSignal::Continue:
                session_.reenter();
                [[fallthrough]];
            case TerminalSignal::Resize:
                forgetShown();
                show();
                break;
        }
    }
    if (interrupted) return Key::of(KeyType::Break);
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Frontend> createTerminalFrontend(TerminalGraphics graphics) {
    return std::make_unique<TerminalFrontend>(graphics);
}

}  // namespace trevant

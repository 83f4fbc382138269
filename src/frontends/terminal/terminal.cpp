#include "frontends/terminal/terminal.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/program_exit.h"
#include "console/shown_look.h"
#include "frontends/terminal/ansi_encoder.h"
#include "frontends/terminal/graphics_frame.h"
#include "frontends/terminal/terminal_caps.h"
#include "frontends/terminal/terminal_display.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_session.h"
#include "frontends/terminal/terminal_shadow.h"
#include "frontends/terminal/text_frame.h"
#include "platform/input_reader.h"

namespace trevant {

namespace {

using Clock = std::chrono::steady_clock;

// How long the terminal has to answer the start-up questions. Terminals answer at once;
// one that is silent this long (counted from the questions) answers none.
constexpr std::chrono::milliseconds kAnswerTimeout{150};

class TerminalFrontend : public Frontend {
public:
    explicit TerminalFrontend(TerminalGraphics graphics)
        : session_(STDIN_FILENO, STDOUT_FILENO),
          reader_(session_.inputFd()),
          environment_(TerminalEnvironment::current()),
          cells_(colorDepthFrom(std::getenv("COLORTERM"), std::getenv("TERM"))),
          encoder_(shadow_, {.backColorErase = erasesInBackgroundColor(std::getenv("TERM"))}),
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
        askedAt_ = Clock::now();
        input_.askedAt(askedAt_);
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
    void showPresented();
    void show();
    void flush();
    void restore();
    void leavePicture();
    TerminalPicture* picture();
    void awaitAnswers();
    [[noreturn]] void hangUp();
    std::optional<Key> takeKey();
    std::optional<Key> waitForInput();
    std::optional<Key> takeSignals();

    TerminalSession session_;
    InputReader reader_;
    TerminalInput input_;
    TerminalEnvironment environment_;
    GraphicsFrameBuilder cells_;
    TerminalShadow shadow_;  // what the terminal shows, for the encoder and the picture
    AnsiEncoder encoder_;
    TerminalGraphics graphics_;
    Clock::time_point askedAt_;
    std::optional<TerminalPicture> picture_;
    const Screen* pending_ = nullptr;  // presented but not drawn yet
    ShownLook drawn_;                  // the screen as last drawn
    std::string output_;               // for the terminal, not written yet
    DisplayState display_;             // what the terminal shows (terminal_display.h decides)
    TermFrame wanted_;                 // what the program last asked to show, as cells
};

void TerminalFrontend::showPresented() {
    if (!pending_) return;
    const Screen& screen = *pending_;
    pending_ = nullptr;
    if (!drawn_.take(screen)) return;  // a refused key, or keys that changed nothing
    bool asPicture = false;
    if (screen.mode == ScreenMode::Text) {
        wanted_ = textFrame(screen);
    } else if (TerminalPicture* shown = picture()) {
        shown->take(screen);
        asPicture = true;
    } else {
        wanted_ = cells_.build(screen);
    }
    display_ = nextDisplay(display_, ScreenTaken{asPicture}).state;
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
    if (!picture_ && graphics_ == TerminalGraphics::Sixel)
        picture_.emplace(PictureFormat::Sixel, shadow_);
    if (!picture_ && graphics_ == TerminalGraphics::Kitty) {
        picture_.emplace(PictureFormat::Kitty, shadow_);
        // A kitty picture (and its patch) may outlive the alternate screen it was placed on.
        session_.setLeaveFirst(kittyErase() + kittyErasePatch());
    }
    return picture_ ? &*picture_ : nullptr;
}

// Reads input until the terminal has answered or its time is up. Whatever keys come
// meanwhile wait in the input for the next key asked for.
void TerminalFrontend::awaitAnswers() {
    while (!input_.replies().deviceAttributes) {
        InputReader::Event event = reader_.wait(askedAt_ + kAnswerTimeout);
        if (event == InputReader::Event::Ended) input_.end();
        if (event != InputReader::Event::Bytes) break;
        input_.feed(reader_.bytes(), Clock::now());
    }
    graphics_ = graphicsFor(input_.replies(), environment_);
}

// The screen at the terminal's top-left, or, while the terminal is too small to hold it,
// a request to enlarge it.
void TerminalFrontend::show() {
    if (!display_.presented) return;
    TerminalSession::Size size = session_.size();
    const bool asPicture = display_.asPicture;
    if (asPicture && size.rows > 0 && size.cols > 0)
        picture_->setCellSize(size.width / size.cols, size.height / size.rows);
    const int rows = asPicture ? picture_->rowsNeeded() : wanted_.rows;
    const int cols = asPicture ? picture_->colsNeeded() : wanted_.cols;
    const DisplayStep step = nextDisplay(display_, Redraw{size.rows, size.cols, rows, cols});
    display_ = step.state;
    if (step.erasePicture) leavePicture();
    switch (step.draw) {
        case Shown::Notice:
            output_ += encoder_.encode(sizeNoticeFrame(size.rows, size.cols, rows, cols));
            break;
        case Shown::Picture:
            output_ += picture_->draw();
            break;
        case Shown::Cells:
            output_ += encoder_.encode(wanted_);
            break;
        case Shown::Nothing:
            break;
    }
}

// Takes the picture away, if shown; the cells drawn next clear the terminal first.
void TerminalFrontend::leavePicture() {
    if (picture_) output_ += picture_->erase();
}

Key TerminalFrontend::nextKey() {
    for (;;) {
        if (std::optional<Key> key = takeKey()) return *key;
        if (reader_.ended()) hangUp();
        if (pending_) {
            // Drawing may read input (the first graphics screen waits for the terminal's
            // answers), so the keys are looked at again before waiting for more.
            showPresented();
            continue;
        }
        if (std::optional<Key> key = waitForInput()) return *key;
    }
}

// The next key for the program, if there is one; those typed while the request to
// enlarge the terminal hides the screen are dropped with the bell (dropsKey).
std::optional<Key> TerminalFrontend::takeKey() {
    for (;;) {
        std::optional<Key> key = input_.next();
        if (!key || !dropsKey(display_, key->type)) return key;
        output_ += '\a';
    }
}

// Shows what is held back and waits for the terminal's bytes or a signal, and takes them;
// Ctrl+Break when SIGINT came. Keys are awaited before anything is shown, so that a
// Ctrl+C typed at what the user sees is always taken as the key it is.
std::optional<Key> TerminalFrontend::waitForInput() {
    session_.awaitKeys(true);
    flush();
    InputReader::Event event = reader_.wait(input_.deadline(), session_.signalFd());
    session_.awaitKeys(false);
    switch (event) {
        case InputReader::Event::Bytes:
            input_.feed(reader_.bytes(), Clock::now());
            break;
        case InputReader::Event::TimedOut:
            input_.expire(Clock::now());
            break;
        case InputReader::Event::Ended:
            input_.end();
            break;
        case InputReader::Event::Woken:
            return takeSignals();
    }
    return std::nullopt;
}

// A terminal in raw mode has no end of input: reading fails only once it has been closed
// under the program, which is a hang-up whether or not SIGHUP has been taken yet (the
// kernel wakes the reader before it signals).
void TerminalFrontend::hangUp() {
    restore();
    throw ProgramExit{exitstatus::kHungUp, {}};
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
                shadow_.forget();
                show();
                break;
            case TerminalSignal::Continue:
                session_.reenter();
                [[fallthrough]];
            case TerminalSignal::Resize:
                shadow_.forget();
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

#pragma once

#include <string>

#include "frontends/terminal/term_frame.h"

namespace trevant {

// Turns frames into the bytes an xterm-like terminal needs to show them, sending only what
// changed since the last frame and the cheapest cursor moves. Pure: the caller writes the
// bytes. It assumes the terminal is in the state enterSequence() sets up, in particular
// with autowrap off, so the bottom-right cell can be written without scrolling.
class AnsiEncoder {
public:
    struct Options {
        // The terminal erases in the background colour in force (terminfo "bce"), so a
        // run of blanks can be erased in a few bytes instead of written out.
        bool backColorErase = false;
    };

    AnsiEncoder() = default;
    explicit AnsiEncoder(Options options) : options_(options) {}

    static std::string enterSequence();
    static std::string leaveSequence();

    // The bytes that turn what the terminal shows now into `frame`.
    std::string encode(const TermFrame& frame);
    // Forget what the terminal shows (resized, cleared, resumed): the next encode clears
    // the terminal and draws every cell.
    void invalidate() { valid_ = false; }

private:
    int eraseRun(std::string& out, const TermFrame& frame, int row, int col);
    void moveTo(std::string& out, int row, int col);
    bool rewriteGap(std::string& out, int row, int col);
    void writeCell(std::string& out, const TermCell& cell, int cols);
    void setColors(std::string& out, const TermCell& cell);
    void placeCursor(std::string& out, const TermFrame& frame);

    Options options_;
    TermFrame shown_;
    const TermFrame* target_ = nullptr;  // the frame being encoded
    bool valid_ = false;
    // The terminal's state as far as the encoder knows it; 0 means unknown.
    int row_ = 0;
    int col_ = 0;
    bool colorsKnown_ = false;
    TermColor fg_;
    TermColor bg_;
    enum class CursorState { Unknown, Shown, Hidden } cursor_ = CursorState::Unknown;
};

}  // namespace trevant

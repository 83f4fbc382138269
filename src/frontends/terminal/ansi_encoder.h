#pragma once

#include <string>

#include "frontends/terminal/term_frame.h"
#include "frontends/terminal/terminal_shadow.h"

namespace trevant {

// Turns frames into the bytes an xterm-like terminal needs to show them, sending only what
// differs from what the terminal shows (`shadow`, which it keeps up to date) and the
// cheapest cursor moves. Pure: the caller writes the bytes. It assumes the terminal is in
// the state enterSequence() sets up, in particular with autowrap off, so the bottom-right
// cell can be written without scrolling.
class AnsiEncoder {
public:
    struct Options {
        // The terminal erases in the background colour in force (terminfo "bce"), so a
        // run of blanks can be erased in a few bytes instead of written out.
        bool backColorErase = false;
    };

    explicit AnsiEncoder(TerminalShadow& shadow) : shadow_(shadow) {}
    AnsiEncoder(TerminalShadow& shadow, Options options) : shadow_(shadow), options_(options) {}

    static std::string enterSequence();
    // The modes of enterSequence() without entering the alternate screen, for a terminal
    // already on it: entering twice would save the cursor of the alternate screen over the
    // user's, and leaving would put back the wrong one.
    static std::string modesSequence();
    static std::string leaveSequence();

    // The bytes that turn what the terminal shows now into `frame`: only the differences
    // where it shows cells of the same size, else a clear and every cell.
    std::string encode(const TermFrame& frame);

private:
    int eraseRun(std::string& out, const TermFrame& frame, int row, int col);
    void moveTo(std::string& out, int row, int col);
    bool rewriteGap(std::string& out, int row, int col);
    void writeCell(std::string& out, const TermCell& cell, int cols);
    void setColors(std::string& out, const TermCell& cell);
    void placeCursor(std::string& out, const TermFrame& frame);

    TerminalShadow& shadow_;
    Options options_;
    const TermFrame* target_ = nullptr;  // the frame being encoded
};

}  // namespace trevant

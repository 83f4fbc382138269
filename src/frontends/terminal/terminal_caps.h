#pragma once

#include <string>

#include "frontends/terminal/terminal_replies.h"

namespace trevant {

// How many colours the terminal can be told: the 16 ANSI colours, the xterm 256-colour
// palette or 24-bit RGB.
enum class ColorDepth { Ansi16, Xterm256, TrueColor };

// From the conventional environment variables (either may be null): COLORTERM "truecolor"
// or "24bit" means 24-bit, a TERM naming "256color" the 256-colour palette.
ColorDepth colorDepthFrom(const char* colorterm, const char* term);

// Whether the terminal erases in the background colour in force (terminfo "bce"): true
// only for the families known to, since a terminal without it would show erased cells in
// its default colours. `term` may be null.
bool erasesInBackgroundColor(const char* term);

// How the terminal shows the graphics screen: as character cells (the drawing in braille
// patterns), or as the exact picture in sixel or kitty graphics. Auto asks the terminal.
enum class TerminalGraphics { Auto, Cells, Sixel, Kitty };

// The environment variables that tell terminals apart; empty when unset.
struct TerminalEnvironment {
    std::string term;           // TERM
    std::string termProgram;    // TERM_PROGRAM
    std::string kittyWindowId;  // KITTY_WINDOW_ID
    std::string tmux;           // TMUX
    static TerminalEnvironment current();
};

// The questions worth asking the terminal about pictures: none on the Linux console, which
// has none and would print a kitty query as text; only the device attributes inside tmux
// or screen, which pass no kitty graphics on and would take the query for a title.
std::string graphicsQueriesFor(const TerminalEnvironment& env);

// The pictures to send, from the terminal's answers: kitty graphics when it said so, else
// sixels when its device attributes name them, else cells. A terminal that did not answer
// at all is known by its environment: kitty and ghostty (kitty graphics) and WezTerm
// (sixels), unless tmux or screen sits between, which pass neither on.
TerminalGraphics graphicsFor(const TerminalReplies& replies, const TerminalEnvironment& env);

}  // namespace trevant

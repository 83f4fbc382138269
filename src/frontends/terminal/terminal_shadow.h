#pragma once

#include "frontends/terminal/term_frame.h"

namespace trevant {

// What the terminal shows, as far as the program knows: the one record that the cell
// encoder (AnsiEncoder) and the picture encoder (TerminalPicture) both read and keep up to
// date, so that each knows what the other left on the terminal without being told. A
// field is "unknown" where the terminal may show anything; then it is drawn again in full.
struct TerminalShadow {
    enum class Content {
        Unknown,  // anything: nothing drawn yet, or resized, resumed, cleared by someone
        Cells,    // `cells`, every one as shown
        Picture,  // the graphics screen as a picture, the one TerminalPicture last sent
    };
    Content content = Content::Unknown;
    TermFrame cells;
    // A kitty image may be placed, and stays until it is deleted, whatever else is drawn
    // or however the terminal is resized.
    bool kittyImagePlaced = false;

    // The cursor: where it is (row 0: not known) and whether it shows.
    int cursorRow = 0;
    int cursorCol = 0;
    enum class Cursor { Unknown, Shown, Hidden } cursor = Cursor::Unknown;

    // The colours in force, when known.
    bool colorsKnown = false;
    TermColor fg;
    TermColor bg;

    // The terminal may no longer show what was sent (resized, resumed after a stop):
    // everything is drawn again, but a placed kitty image is still there to be deleted.
    void forget() {
        content = Content::Unknown;
        cells = {};
        cursorRow = cursorCol = 0;
        cursor = Cursor::Unknown;
        colorsKnown = false;
    }
};

}  // namespace trevant

#pragma once

#include <variant>

#include "console/key.h"

namespace trevant {

// The terminal front end's display decisions, apart from the terminal: what it shows,
// moved on by each event, so that every case can be tried in-process.

// What the terminal shows: nothing yet, the screen as cells, the graphics screen as the
// exact picture, or the request to enlarge a terminal too small for either.
enum class Shown { Nothing, Cells, Picture, Notice };

struct DisplayState {
    bool presented = false;  // a screen of the program's has been taken
    bool asPicture = false;  // the one taken is the graphics screen, shown as the picture
    Shown shown = Shown::Nothing;
    friend bool operator==(const DisplayState&, const DisplayState&) = default;
};

// The program's screen, taken anew (a redraw follows).
struct ScreenTaken {
    bool asPicture = false;
};
// The screen drawn again (taken, resized, continued after a stop): the terminal's size in
// cells (0 when it does not tell) and the size that what is shown needs.
struct Redraw {
    int rows = 0, cols = 0;
    int needRows = 0, needCols = 0;
};
using DisplayEvent = std::variant<ScreenTaken, Redraw>;

// The state after an event, and what to write for it: the picture taken away first
// where anything else is drawn, then what `draw` names (Nothing: nothing).
struct DisplayStep {
    DisplayState state;
    bool erasePicture = false;
    Shown draw = Shown::Nothing;
    friend bool operator==(const DisplayStep&, const DisplayStep&) = default;
};

DisplayStep nextDisplay(const DisplayState& state, const DisplayEvent& event);

// Whether a key typed now is dropped (with the bell): while the request to enlarge the
// terminal hides the screen, a key is the user's answer to the request, not to a screen
// they cannot see, and must not act on it once it shows; only Ctrl+C (Break) is taken.
bool dropsKey(const DisplayState& state, KeyType key);

}  // namespace trevant

#include "frontends/terminal/terminal_display.h"

namespace trevant {

namespace {

DisplayStep redrawn(DisplayState state, const Redraw& r) {
    if (!state.presented) return {state, false, Shown::Nothing};
    const bool known = r.rows > 0 && r.cols > 0;
    const bool tooSmall = known && (r.rows < r.needRows || r.cols < r.needCols);
    state.shown = tooSmall ? Shown::Notice : state.asPicture ? Shown::Picture : Shown::Cells;
    return {state, state.shown != Shown::Picture, state.shown};
}

}  // namespace

DisplayStep nextDisplay(const DisplayState& state, const DisplayEvent& event) {
    if (const auto* taken = std::get_if<ScreenTaken>(&event)) {
        DisplayState next = state;
        next.presented = true;
        next.asPicture = taken->asPicture;
        return {next, false, Shown::Nothing};
    }
    return redrawn(state, std::get<Redraw>(event));
}

bool dropsKey(const DisplayState& state, KeyType key) {
    return state.shown == Shown::Notice && key != KeyType::Break;
}

}  // namespace trevant

#pragma once

#include <string_view>

namespace trevant {

// One pen move, relative to the pen position, in pixels (y grows downward).
struct PenMove {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const PenMove&, const PenMove&) = default;
};

// A pen-move string: one command letter, U D L R E F G H in either case, followed by a
// decimal count, e.g. "D20" or "g5". The strings are constants of the drawing code, so a
// malformed one (empty, an unknown letter, a missing or bad count, anything after the
// count) is a programming error: std::invalid_argument naming the string.
PenMove parsePenMove(std::string_view text);

}  // namespace trevant

#pragma once

#include <algorithm>

namespace trevant {

// The row a line end leads to from `row` on a screen of `rows` rows, and whether the text
// area (every row but the last) scrolls up to get there. The last row lies outside the
// text area and never scrolls: a line end there acts as on the row above.
struct LineEndStep {
    int row;
    bool scrolls;
};

inline LineEndStep lineEndFrom(int row, int rows) {
    const int bottom = rows - 1;
    const int from = std::min(row, bottom);
    return from == bottom ? LineEndStep{bottom, true} : LineEndStep{from + 1, false};
}

}  // namespace trevant

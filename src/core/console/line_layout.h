#pragma once

#include <cstddef>
#include <vector>

namespace trevant {

struct CellPos {
    int row = 1;
    int col = 1;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// Where the characters of the line being read sit on the screen. A line that outgrows its
// row wraps onto the rows below and may scroll the text area, so positions are laid out
// once, as the line first grows to them, and moved when the text area scrolls; deleting
// and retyping then reuses them instead of scrolling again.
struct LineLayout {
    CellPos start;               // where typing began; column 81 while a wrap is pending
    std::vector<CellPos> cells;  // the position of each offset laid out so far

    // Rows 1..bottomRow moved up one; a row above the screen is 0 or less and not drawn.
    void scrolled(int bottomRow) {
        if (start.row <= bottomRow) --start.row;
        for (CellPos& p : cells) {
            if (p.row <= bottomRow) --p.row;
        }
    }

    // Where typing goes with the cursor at `offset`: the cell laid out for it, or, past
    // the cells laid out so far, just after the end of the line.
    CellPos slot(std::size_t offset) const {
        if (offset < cells.size()) return cells[offset];
        return end(offset);
    }

    // Just past the last of `length` characters: column 81 when they ended a row, the
    // wrap waiting as after printing a full row, so a line end then advances one row.
    CellPos end(std::size_t length) const {
        if (length == 0) return start;
        const CellPos last = cells[length - 1];
        return {last.row, last.col + 1};
    }
};

}  // namespace trevant

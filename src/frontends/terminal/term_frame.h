#pragma once

#include <cstdint>
#include <vector>

namespace trevant {

// A colour as a terminal is told it: a PC colour number (sent as the 16 ANSI colours), an
// xterm 256-colour index or a 24-bit RGB value.
struct TermColor {
    enum class Kind : std::uint8_t { Pc, Xterm256, Rgb };
    Kind kind = Kind::Pc;
    std::uint32_t value = 0;

    static TermColor pc(int index) { return {Kind::Pc, static_cast<std::uint32_t>(index & 15)}; }
    static TermColor xterm256(int index) {
        return {Kind::Xterm256, static_cast<std::uint32_t>(index & 255)};
    }
    static TermColor rgb(std::uint32_t packed) { return {Kind::Rgb, packed & 0xFFFFFFu}; }
    friend bool operator==(const TermColor&, const TermColor&) = default;
};

// One terminal cell: a single-width character and its colours.
struct TermCell {
    char32_t ch = U' ';
    TermColor fg = TermColor::pc(7);
    TermColor bg = TermColor::pc(0);
    friend bool operator==(const TermCell&, const TermCell&) = default;
};

// What the terminal should show: a grid anchored at its top-left corner and the cursor
// (1-based), shown only while a line is being read.
struct TermFrame {
    int rows = 0;
    int cols = 0;
    std::vector<TermCell> cells;  // cells[(row - 1) * cols + (col - 1)]
    bool cursorVisible = false;
    int cursorRow = 1;
    int cursorCol = 1;

    TermFrame() = default;
    TermFrame(int r, int c) : rows(r), cols(c), cells(static_cast<std::size_t>(r * c)) {}
    const TermCell& at(int row, int col) const { return cells[(row - 1) * cols + (col - 1)]; }
    TermCell& at(int row, int col) { return cells[(row - 1) * cols + (col - 1)]; }
    friend bool operator==(const TermFrame&, const TermFrame&) = default;
};

}  // namespace trevant

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace trevant {

enum class ScreenMode { Text, Graphics };

// One character cell. In text mode fg/bg are the attribute (bg 0-7 as shown, fg 0-15).
// In graphics mode the cell only remembers the last character printed into it (and the
// colour it was printed in, bg 0); the pixels are the truth of what is shown.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The whole console as it stands: what a front end shows and what a snapshot records.
// ScreenServices owns the only writable instance; everyone else gets a const reference.
struct Screen {
    static constexpr int kCols = 80;
    static constexpr int kTextRows = 25;
    static constexpr int kGraphicsRows = 30;
    static constexpr int kMaxRows = 30;
    static constexpr int kWidth = 640;  // graphics mode pixels
    static constexpr int kHeight = 480;
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;

    ScreenMode mode = ScreenMode::Text;
    // cells[(row - 1) * kCols + (col - 1)], rows 1..rows(); rows past rows() are unused.
    std::array<Cell, kCols * kMaxRows> cells{};
    // Graphics mode only: colour numbers 0-15, pixels[y * kWidth + x].
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 0);

    int cursorRow = 1;  // 1-based
    int cursorCol = 1;
    bool cursorVisible = false;  // true while a line is being read
    int fg = 7;                  // colours in force
    int bg = 0;
    unsigned beeps = 0;  // every bell since the start

    // Bumped whenever any pixel may have changed; lets a front end skip re-encoding an
    // unchanged picture.
    std::uint64_t pixelGeneration = 0;

    int rows() const { return mode == ScreenMode::Text ? kTextRows : kGraphicsRows; }
    const Cell& cell(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }
    Cell& cell(int row, int col) { return cells[(row - 1) * kCols + (col - 1)]; }
    std::uint8_t pixel(int x, int y) const { return pixels[y * kWidth + x]; }
};

}  // namespace trevant

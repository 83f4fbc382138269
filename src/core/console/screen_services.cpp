// The console's output side: modes, colours, cells, the cursor and its wrap and scroll.
#include "console/screen_services.h"

#include <algorithm>
#include <cstring>

#include "console/line_end.h"
#include "console/number_parse.h"

namespace trevant {

ScreenServices::ScreenServices(Frontend& frontend) : frontend_(frontend) {}

void ScreenServices::setScreenMode(ScreenMode mode) {
    if (mode == screen_.mode) return;
    screen_.mode = mode;
    // A mode set brings back the PC's default colours for the new mode.
    screen_.fg = mode == ScreenMode::Text ? 7 : 15;
    screen_.bg = 0;
    screen_.cursorVisible = false;
    screen_.cells.fill(Cell{' ', static_cast<std::uint8_t>(mode == ScreenMode::Text ? 7 : 0), 0});
    std::fill(screen_.pixels.begin(), screen_.pixels.end(), 0);
    ++screen_.pixelGeneration;
    moveCursor(1, 1);
}

void ScreenServices::clearScreen() {
    for (int row = 1; row <= screen_.rows(); ++row) blankRow(row);
    if (screen_.mode == ScreenMode::Graphics) {
        std::fill(screen_.pixels.begin(), screen_.pixels.end(), 0);
        ++screen_.pixelGeneration;
    }
    moveCursor(1, 1);
}

void ScreenServices::setColors(int fg, int bg) {
    screen_.fg = fg;
    if (screen_.mode == ScreenMode::Text) screen_.bg = bg;
}

void ScreenServices::setColors(int fg) {
    screen_.fg = fg;
}

// Out-of-range positions are held to the screen rather than refused: the dialogue only
// ever asks for positions on it.
void ScreenServices::moveCursor(int row, int col) {
    screen_.cursorRow = std::clamp(row, 1, screen_.rows());
    screen_.cursorCol = std::clamp(col, 1, Screen::kCols);
}

void ScreenServices::printText(std::string_view text) {
    const auto length = static_cast<long>(text.size());
    if (screen_.cursorCol > 1 && screen_.cursorCol + length - 1 > Screen::kCols) lineEnd();
    for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void ScreenServices::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

std::string ScreenServices::repeatChar(int count, std::uint8_t code) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(code));
}

void ScreenServices::beep() {
    ++screen_.beeps;
    // Show the screen as it stands first, so the bell sounds over what it belongs to
    // (the cleared invalid-choice screen, not the menu before it).
    frontend_.present(screen_);
    frontend_.bell();
}

double ScreenServices::parseNumber(std::string_view text) {
    return trevant::parseNumber(text);
}

void ScreenServices::lineEnd() {
    const LineEndStep step = lineEndFrom(screen_.cursorRow, screen_.rows());
    if (step.scrolls) scrollTextArea();
    screen_.cursorRow = step.row;
    screen_.cursorCol = 1;
}

void ScreenServices::scrollTextArea() {
    const int bottom = screen_.rows() - 1;
    auto& cells = screen_.cells;
    std::copy(cells.begin() + Screen::kCols, cells.begin() + bottom * Screen::kCols, cells.begin());
    blankRow(bottom);
    if (screen_.mode == ScreenMode::Graphics) {
        const std::size_t strip = Screen::kWidth * Screen::kCellHeight;
        const std::size_t area = strip * static_cast<std::size_t>(bottom);
        std::uint8_t* pixels = screen_.pixels.data();
        std::memmove(pixels, pixels + strip, area - strip);
        std::memset(pixels + area - strip, 0, strip);
        ++screen_.pixelGeneration;
    }
}

// Column 81 is the wrap waiting after a full row: the next character starts a new line.
void ScreenServices::putChar(std::uint8_t ch) {
    if (screen_.cursorCol > Screen::kCols) lineEnd();
    putCell(screen_.cursorRow, screen_.cursorCol, ch);
    ++screen_.cursorCol;
}

void ScreenServices::putCell(int row, int col, std::uint8_t ch) {
    const auto fg = static_cast<std::uint8_t>(screen_.fg & 15);
    if (screen_.mode == ScreenMode::Graphics) {
        screen_.cell(row, col) = Cell{ch, fg, 0};
        drawGlyph(row, col, ch, fg);
    } else {
        screen_.cell(row, col) = Cell{ch, fg, static_cast<std::uint8_t>(screen_.bg & 7)};
    }
}

// Text mode blanks take the colours in force; graphics blanks are colour 0.
Cell ScreenServices::blankCell() const {
    if (screen_.mode == ScreenMode::Graphics) return Cell{' ', 0, 0};
    return Cell{' ', static_cast<std::uint8_t>(screen_.fg & 15),
                static_cast<std::uint8_t>(screen_.bg & 7)};
}

void ScreenServices::blankRow(int row) {
    const auto first = screen_.cells.begin() + (row - 1) * Screen::kCols;
    std::fill(first, first + Screen::kCols, blankCell());
}

}  // namespace trevant

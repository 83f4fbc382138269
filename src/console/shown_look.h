#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"

namespace trevant {

// Everything about the screen that a front end shows, and nothing else: two screens with
// equal looks look the same, so a front end that keeps the look it last showed redraws
// only when it differs (a refused key, or keys that changed nothing, cost nothing).
// Text mode shows the cells; graphics mode shows the pixels, which hold whatever was
// printed there too; the typing cursor takes the colour in force in graphics mode.
struct ShownLook {
    ScreenMode mode = ScreenMode::Text;
    std::array<Cell, Screen::kCols * Screen::kMaxRows> cells{};
    std::uint64_t pixelGeneration = 0;
    bool cursorVisible = false;
    int cursorRow = 0;
    int cursorCol = 0;
    int cursorColour = 0;
    friend bool operator==(const ShownLook&, const ShownLook&) = default;
};

inline ShownLook shownLookOf(const Screen& screen) {
    ShownLook look;
    look.mode = screen.mode;
    if (screen.mode == ScreenMode::Text) {
        look.cells = screen.cells;
    } else {
        look.pixelGeneration = screen.pixelGeneration;
        look.cursorColour = screen.fg;
    }
    look.cursorVisible = screen.cursorVisible;
    look.cursorRow = screen.cursorRow;
    look.cursorCol = screen.cursorCol;
    return look;
}

}  // namespace trevant

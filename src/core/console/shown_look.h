#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "console/screen.h"

namespace trevant {

// Everything about the screen that a front end shows, and nothing else: two screens with
// equal looks look the same, so a front end that keeps the look it last showed redraws
// only when it differs (a refused key, or keys that changed nothing, cost nothing).
// Text mode shows the cells; graphics mode shows the pixels, which hold whatever was
// printed there too; the typing cursor takes the colour in force in graphics mode.
//
// A paste rings the bell once for every key past a full line, and each ring asks whether
// the screen changed, so the question is answered in place, without a copy of the cells.
class ShownLook {
public:
    // Takes the look of `screen`; false when it is the look taken last, so that nothing
    // needs drawing.
    bool take(const Screen& screen) {
        bool text = screen.mode == ScreenMode::Text;
        std::uint64_t generation = text ? 0 : screen.pixelGeneration;
        int cursorColour = text ? 0 : screen.fg;
        if (taken_ && mode_ == screen.mode && pixelGeneration_ == generation &&
            cursorVisible_ == screen.cursorVisible && cursorRow_ == screen.cursorRow &&
            cursorCol_ == screen.cursorCol && cursorColour_ == cursorColour &&
            (!text || sameCells(screen))) {
            return false;
        }
        taken_ = true;
        mode_ = screen.mode;
        if (text) std::memcpy(cells_.data(), screen.cells.data(), sizeof cells_);
        pixelGeneration_ = generation;
        cursorVisible_ = screen.cursorVisible;
        cursorRow_ = screen.cursorRow;
        cursorCol_ = screen.cursorCol;
        cursorColour_ = cursorColour;
        return true;
    }

private:
    using Cells = std::array<Cell, Screen::kCols * Screen::kMaxRows>;
    static_assert(std::is_same_v<Cells, decltype(Screen::cells)>);
    // Cells of equal bytes are equal cells, so they compare as one block of memory.
    static_assert(std::has_unique_object_representations_v<Cell>);

    bool sameCells(const Screen& screen) const {
        return std::memcmp(cells_.data(), screen.cells.data(), sizeof cells_) == 0;
    }

    bool taken_ = false;
    ScreenMode mode_ = ScreenMode::Text;
    Cells cells_{};  // in text mode; graphics mode shows them through the pixels
    std::uint64_t pixelGeneration_ = 0;
    bool cursorVisible_ = false;
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    int cursorColour_ = 0;
};

}  // namespace trevant

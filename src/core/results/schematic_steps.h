#pragma once

#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "console/screen_services.h"

namespace trevant::schematic {

// The drawing vocabulary of the schematic: every picture is a list of these steps, run in
// order, so the tables read as the order of work on the screen.

struct Box {
    int x1, y1, x2, y2;
};
struct Fill {
    int x, y, paint, border;
};
struct Line {
    int x1, y1, x2, y2;
};
struct Circle {
    int cx, cy, radius;
};
// A point-set that starts the pen, then pen-move strings in turn (possibly none).
struct Pen {
    int x, y;
    std::vector<std::string_view> moves;
};
struct Ground {
    int x, y;
};
using Step = std::variant<Box, Fill, Line, Circle, Pen, Ground>;

// Stands in a Pen's move list for the resistor's seven zigzag strings.
inline constexpr std::string_view kZigzag = "zigzag";

// A text printed at a cell of the graphics text grid (its first character's cell).
struct Label {
    std::string_view text;
    int row, col;
};

void runSteps(std::span<const Step> steps, ScreenServices& screen);
void printLabels(std::span<const Label> labels, ScreenServices& screen);

}  // namespace trevant::schematic

#include "results/schematic_steps.h"

#include <array>

namespace trevant::schematic {

namespace {

// The pen walks down 60 pixels in six 10-pixel teeth, swinging 5 pixels either side.
constexpr std::array<std::string_view, 7> kZigzagMoves = {"F5",  "G10", "F10", "G10",
                                                          "F10", "G10", "F5"};

void drawMoves(const std::vector<std::string_view>& moves, ScreenServices& screen) {
    for (std::string_view move : moves) {
        if (move == kZigzag) {
            for (std::string_view tooth : kZigzagMoves) screen.draw(tooth);
        } else {
            screen.draw(move);
        }
    }
}

// Three bars of 21, 15 and 9 pixels centred on x, 5 pixels apart.
void drawGround(const Ground& g, ScreenServices& screen) {
    screen.pset(g.x - 10, g.y);
    screen.draw("R20");
    screen.pset(g.x - 7, g.y + 5);
    screen.draw("R14");
    screen.pset(g.x - 4, g.y + 10);
    screen.draw("R8");
}

struct StepRunner {
    ScreenServices& screen;
    void operator()(const Box& b) const { screen.box(b.x1, b.y1, b.x2, b.y2); }
    void operator()(const Fill& f) const { screen.floodFill(f.x, f.y, f.paint, f.border); }
    void operator()(const Line& l) const { screen.line(l.x1, l.y1, l.x2, l.y2); }
    void operator()(const Circle& c) const { screen.circle(c.cx, c.cy, c.radius); }
    void operator()(const Pen& p) const {
        screen.pset(p.x, p.y);
        drawMoves(p.moves, screen);
    }
    void operator()(const Ground& g) const { drawGround(g, screen); }
};

}  // namespace

void runSteps(std::span<const Step> steps, ScreenServices& screen) {
    for (const Step& step : steps) std::visit(StepRunner{screen}, step);
}

void printLabels(std::span<const Label> labels, ScreenServices& screen) {
    for (const Label& label : labels) {
        screen.moveCursor(label.row, label.col);
        screen.printLine(label.text);
    }
}

}  // namespace trevant::schematic

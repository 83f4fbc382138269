#include "console/raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace trevant::raster {
namespace {

using Points = std::set<std::pair<int, int>>;

// A small pixel buffer, all colour 0, with a way to list what got drawn.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(w * h, 0), view(pixels, w, h) {}

    Points lit(std::uint8_t colour = 15) const {
        Points out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (view.get(x, y) == colour) out.emplace(x, y);
            }
        }
        return out;
    }
    std::uint8_t at(int x, int y) const { return view.get(x, y); }

    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    PixelView view;
};

Points shifted(const Points& points, int dx, int dy) {
    Points out;
    for (auto [x, y] : points) out.emplace(x + dx, y + dy);
    return out;
}

// ---------------------------------------------------------------- lines

struct LineCase {
    int x1, y1, x2, y2;
    Points expected;
    friend std::ostream& operator<<(std::ostream& os, const LineCase& c) {
        return os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
};

class LineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRule, SetsExactlyTheFloorRulePixels) {
    const LineCase& c = GetParam();
    Canvas canvas(8, 8);
    drawLine(canvas.view, c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(canvas.lit(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Raster, LineRule,
    ::testing::Values(
        // The 3/4 bias moves the minor axis after the first quarter of a step.
        LineCase{0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        LineCase{4, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        LineCase{0, 1, 4, 0, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        LineCase{0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        // Steep lines start at the smaller x even when given from the other end.
        LineCase{0, 4, 1, 0, {{0, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}},
        LineCase{1, 0, 0, 4, {{0, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}},
        LineCase{2, 2, 2, 2, {{2, 2}}},
        LineCase{1, 3, 5, 3, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        LineCase{6, 5, 6, 1, {{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}},
        LineCase{1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{4, 1, 1, 4, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}}));

struct OpAmpSide {
    int x1, y1, x2, y2;
    int probeX, probeY;
    friend std::ostream& operator<<(std::ostream& os, const OpAmpSide& s) {
        return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
    }
};

class OpAmpSides : public ::testing::TestWithParam<OpAmpSide> {};

TEST_P(OpAmpSides, PassThroughTheirPinPointsWithBothEnds) {
    const OpAmpSide& s = GetParam();
    Canvas canvas(640, 480);
    drawLine(canvas.view, s.x1, s.y1, s.x2, s.y2, 15);
    EXPECT_EQ(canvas.at(s.probeX, s.probeY), 15);
    EXPECT_EQ(canvas.at(s.x1, s.y1), 15);
    EXPECT_EQ(canvas.at(s.x2, s.y2), 15);
    // One pixel per column of the x-major line, none above or below it there.
    const Points lit = canvas.lit();
    EXPECT_EQ(lit.size(), 71u);
    EXPECT_EQ(canvas.at(s.probeX, s.probeY - 1), 0);
    EXPECT_EQ(canvas.at(s.probeX, s.probeY + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Raster, OpAmpSides,
                         ::testing::Values(OpAmpSide{250, 150, 180, 195, 220, 169},
                                           OpAmpSide{250, 245, 180, 195, 220, 224}));

TEST(RasterLine, ClipsToTheSamePixelsALargerScreenWouldShow) {
    Canvas small(6, 4);
    drawLine(small.view, -3, -2, 9, 5, 15);
    Canvas large(30, 30);
    drawLine(large.view, 7, 8, 19, 15, 15);
    Points window;
    for (auto [x, y] : large.lit()) {
        if (x >= 10 && x < 16 && y >= 10 && y < 14) window.emplace(x - 10, y - 10);
    }
    EXPECT_FALSE(window.empty());
    EXPECT_EQ(small.lit(), window);
}

TEST(RasterLine, ExtremeCoordinatesNeitherOverflowNorSpin) {
    Canvas canvas(5, 3);
    drawLine(canvas.view, INT_MIN, 1, INT_MAX, 1, 15);
    EXPECT_EQ(canvas.lit(), (Points{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    Canvas diagonal(5, 3);
    drawLine(diagonal.view, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 15);
    EXPECT_EQ(diagonal.lit(), (Points{{0, 0}, {1, 1}, {2, 2}}));
    Canvas far(5, 3);
    drawLine(far.view, 1000, 0, 2000, 2, 15);
    drawLine(far.view, -2000, INT_MAX, 2000, 1000, 15);
    EXPECT_TRUE(far.lit().empty());
}

// ---------------------------------------------------------------- boxes

TEST(RasterBox, SetsTheWholeBorderAndLeavesInsideAndOutside) {
    for (auto [x1, y1, x2, y2] : {std::tuple{1, 1, 5, 4}, std::tuple{5, 4, 1, 1}}) {
        Canvas canvas(7, 6);
        drawBox(canvas.view, x1, y1, x2, y2, 15);
        Points border;
        for (int x = 1; x <= 5; ++x) border.insert({{x, 1}, {x, 4}});
        for (int y = 1; y <= 4; ++y) border.insert({{1, y}, {5, y}});
        EXPECT_EQ(canvas.lit(), border);
        EXPECT_EQ(canvas.lit().count({1, 1}) + canvas.lit().count({5, 4}), 2u);
    }
}

TEST(RasterBox, RunningOffTheEdgeKeepsTheVisibleEdges) {
    Canvas canvas(4, 4);
    drawBox(canvas.view, 1, 1, 10, 10, 15);
    EXPECT_EQ(canvas.lit(), (Points{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}));
}

// ---------------------------------------------------------------- circles

Points ring(std::initializer_list<std::pair<int, int>> offsets) {
    Points out;
    for (auto [dx, dy] : offsets) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) out.emplace(sx * dx, sy * dy);
        }
    }
    return out;
}

TEST(RasterCircle, RadiusTwoAndThreeAreTheListedRings) {
    const Points r2 = ring({{0, 2}, {2, 0}, {1, 2}, {2, 1}});
    const Points r3 = ring({{0, 3}, {3, 0}, {1, 3}, {3, 1}, {2, 2}});
    ASSERT_EQ(r2.size(), 12u);
    ASSERT_EQ(r3.size(), 16u);
    for (auto [radius, expected] : {std::pair{2, r2}, std::pair{3, r3}}) {
        Canvas canvas(11, 11);
        drawCircle(canvas.view, 5, 5, radius, 15);
        EXPECT_EQ(shifted(canvas.lit(), -5, -5), expected) << "radius " << radius;
    }
}

TEST(RasterCircle, LargeRadiusIsSymmetricAndHollow) {
    Canvas canvas(61, 61);
    drawCircle(canvas.view, 30, 30, 20, 15);
    const Points lit = shifted(canvas.lit(), -30, -30);
    for (auto [x, y] : lit) {
        EXPECT_TRUE(lit.count({-x, y}) && lit.count({x, -y}) && lit.count({y, x}));
        const int d2 = x * x + y * y;
        EXPECT_GT(d2, 19 * 19);
        EXPECT_LT(d2, 21 * 21);
    }
    EXPECT_TRUE(lit.count({0, 20}) && lit.count({20, 0}));
    EXPECT_EQ(canvas.at(30, 30), 0);
}

TEST(RasterCircle, ClipsAtTheEdgeAndIgnoresANegativeRadius) {
    Canvas edge(4, 4);
    drawCircle(edge.view, 0, 0, 2, 15);
    EXPECT_EQ(edge.lit(), (Points{{2, 0}, {0, 2}, {1, 2}, {2, 1}}));
    Canvas zero(3, 3);
    drawCircle(zero.view, 1, 1, 0, 15);
    EXPECT_EQ(zero.lit(), (Points{{1, 1}}));
    Canvas negative(5, 5);
    drawCircle(negative.view, 2, 2, -2, 15);
    EXPECT_TRUE(negative.lit().empty());
}

// ---------------------------------------------------------------- flood fill

TEST(RasterFill, StopsAtABoxOfTheBorderColour) {
    Canvas canvas(10, 8);
    drawBox(canvas.view, 2, 1, 7, 6, 15);
    floodFill(canvas.view, 4, 3, 1, 15);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x > 2 && x < 7 && y > 1 && y < 6;
            const bool border = !inside && x >= 2 && x <= 7 && y >= 1 && y <= 6;
            EXPECT_EQ(canvas.at(x, y), inside ? 1 : border ? 15 : 0) << x << "," << y;
        }
    }
}

TEST(RasterFill, StopsAtTheScreenEdgeAndIsFourConnected) {
    Canvas canvas(6, 6);
    // A diagonal of border pixels seals the top-left corner off from a four-connected fill.
    drawLine(canvas.view, 0, 3, 3, 0, 15);
    floodFill(canvas.view, 0, 0, 4, 15);
    EXPECT_EQ(canvas.lit(4), (Points{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}}));
}

TEST(RasterFill, PassesThroughPixelsAlreadyOfThePaintColour) {
    Canvas canvas(8, 5);
    drawBox(canvas.view, 0, 0, 7, 4, 15);
    drawLine(canvas.view, 4, 1, 4, 3, 1);  // a wall of the paint colour, not the border
    floodFill(canvas.view, 1, 2, 1, 15);
    EXPECT_EQ(canvas.at(6, 2), 1);
    EXPECT_EQ(canvas.lit(1).size(), 6u * 3u);
}

TEST(RasterFill, SeedOnTheBorderOrOffTheBufferPaintsNothing) {
    Canvas canvas(5, 5);
    drawLine(canvas.view, 0, 2, 4, 2, 15);
    floodFill(canvas.view, 1, 2, 3, 15);
    floodFill(canvas.view, -1, 0, 3, 15);
    floodFill(canvas.view, 5, 0, 3, 15);
    EXPECT_TRUE(canvas.lit(3).empty());
}

// The pixels a four-connected fill from (x, y) reaches, found the slow plain way.
Points reachable(const Canvas& canvas, int x, int y, std::uint8_t border) {
    Points seen;
    std::vector<std::pair<int, int>> todo = {{x, y}};
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height) continue;
        if (canvas.at(px, py) == border || !seen.emplace(px, py).second) continue;
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return seen;
}

TEST(RasterFill, ReachesWhatAPlainSearchReachesAmongScatteredWalls) {
    std::uint32_t state = 7;
    auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 24; };
    // Widths below, at and across the fill's 64-pixel words.
    const std::pair<int, int> sizes[] = {{37, 23}, {64, 6}, {65, 5}, {150, 9}, {1, 12}};
    for (int round = 0; round < 40; ++round) {
        const auto [width, height] = sizes[round % std::size(sizes)];
        SCOPED_TRACE(std::to_string(round) + ": " + std::to_string(width) + "x" +
                     std::to_string(height));
        Canvas canvas(width, height);
        // Walls of the border colour, some pixels of the paint colour, the rest blank;
        // every other round the walls are few, so that open runs cross whole words.
        const unsigned scale = round % 2 ? 64 : 8;
        for (std::uint8_t& p : canvas.pixels) {
            const unsigned r = next() % scale;
            p = r < 2 ? 15 : r == 2 ? 1 : 0;
        }
        const int x = static_cast<int>(next() % width);
        const int y = static_cast<int>(next() % height);
        const Points expected = canvas.at(x, y) == 15 ? Points{} : reachable(canvas, x, y, 15);
        Points untouched;
        for (int py = 0; py < canvas.height; ++py) {
            for (int px = 0; px < canvas.width; ++px) {
                if (!expected.count({px, py})) untouched.emplace(px, py);
            }
        }
        std::vector<std::uint8_t> before = canvas.pixels;
        floodFill(canvas.view, x, y, 1, 15);
        for (auto [px, py] : expected) EXPECT_EQ(canvas.at(px, py), 1) << px << "," << py;
        for (auto [px, py] : untouched) {
            EXPECT_EQ(canvas.at(px, py), before[py * canvas.width + px]) << px << "," << py;
        }
    }
}

TEST(RasterFill, FillsAWholeScreenAndASerpentineWithoutDeepRecursion) {
    Canvas open(640, 480);
    floodFill(open.view, 320, 240, 1, 15);
    EXPECT_EQ(open.lit(1).size(), 640u * 480u);

    // Walls every other column, open alternately at the top and bottom: the fill must
    // walk the whole screen as one long path.
    Canvas maze(640, 480);
    for (int x = 1; x < 640; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? 0 : 479;
        for (int y = 0; y < 480; ++y) {
            if (y != gap) maze.view.set(x, y, 15);
        }
    }
    floodFill(maze.view, 0, 0, 2, 15);
    EXPECT_EQ(maze.at(638, 100), 2);
    EXPECT_EQ(maze.lit(0).size(), 0u);
}

}  // namespace
}  // namespace trevant::raster

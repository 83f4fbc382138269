#include "console/raster.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trevant::raster {

PixelView::PixelView(std::span<std::uint8_t> pixels, int width, int height)
    : pixels_(pixels), width_(width), height_(height) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("pixel buffer does not match its width and height");
    }
}

namespace {

// Coordinates far off the buffer are carried in 64 bits so that no shape's arithmetic
// overflows, whatever ints it was given.
void plot(PixelView& view, std::int64_t x, std::int64_t y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < view.width() && y < view.height()) {
        view.set(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

// The steps k = first ... last along an axis whose coordinate is start + step * k that
// land inside [0, size), intersected with [0, major].
std::pair<std::int64_t, std::int64_t> visibleSteps(std::int64_t start, int step, std::int64_t major,
                                                   int size) {
    if (step > 0) return {std::max<std::int64_t>(0, -start), std::min(major, size - 1 - start)};
    return {std::max<std::int64_t>(0, start - (size - 1)), std::min(major, start)};
}

// floor((4k*minor + 3*major) / (4*major)) without overflow: k*minor fits in 64 unsigned
// bits for any two int coordinates, and only its remainder is scaled by 4.
std::uint64_t minorSteps(std::uint64_t k, std::uint64_t minor, std::uint64_t major) {
    const std::uint64_t product = k * minor;
    const std::uint64_t remainder = product % major;
    return product / major + (4 * remainder + 3 * major) / (4 * major);
}

}  // namespace

void drawLine(PixelView& view, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const int stepY = dy < 0 ? -1 : 1;
    const std::int64_t adx = dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t major = std::max(adx, ady);
    const std::int64_t minor = std::min(adx, ady);
    if (major == 0) {
        plot(view, x1, y1, colour);
        return;
    }
    const auto [first, last] = xMajor ? visibleSteps(x1, 1, major, view.width())
                                      : visibleSteps(y1, stepY, major, view.height());
    for (std::int64_t k = first; k <= last; ++k) {
        const auto m = static_cast<std::int64_t>(minorSteps(static_cast<std::uint64_t>(k),
                                                            static_cast<std::uint64_t>(minor),
                                                            static_cast<std::uint64_t>(major)));
        if (xMajor) {
            plot(view, x1 + k, y1 + stepY * m, colour);
        } else {
            plot(view, x1 + m, y1 + stepY * k, colour);
        }
    }
}

void drawBox(PixelView& view, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    drawLine(view, x1, y2, x2, y2, colour);
    drawLine(view, x1, y1, x2, y1, colour);
    drawLine(view, x2, y1, x2, y2, colour);
    drawLine(view, x1, y1, x1, y2, colour);
}

namespace {

void plotOctants(PixelView& view, std::int64_t cx, std::int64_t cy, std::int64_t x, std::int64_t y,
                 std::uint8_t colour) {
    plot(view, cx + x, cy + y, colour);
    plot(view, cx - x, cy + y, colour);
    plot(view, cx + x, cy - y, colour);
    plot(view, cx - x, cy - y, colour);
    plot(view, cx + y, cy + x, colour);
    plot(view, cx - y, cy + x, colour);
    plot(view, cx + y, cy - x, colour);
    plot(view, cx - y, cy - x, colour);
}

bool outlineMissesView(const PixelView& view, std::int64_t cx, std::int64_t cy, std::int64_t r) {
    return cx + r < 0 || cy + r < 0 || cx - r >= view.width() || cy - r >= view.height();
}

}  // namespace

void drawCircle(PixelView& view, int cx, int cy, int radius, std::uint8_t colour) {
    if (radius < 0 || outlineMissesView(view, cx, cy, radius)) return;
    std::int64_t x = 0;
    std::int64_t y = radius;
    std::int64_t d = 1 - std::int64_t{radius};
    while (true) {
        plotOctants(view, cx, cy, x, y, colour);
        if (x >= y) break;
        if (d >= 0) {
            d += 2 - 2 * y;
            --y;
        }
        d += 2 * x + 3;
        ++x;
    }
}

namespace {

// Scanline fill over a mask of walls: a pixel is a wall while it is of the border colour
// or already filled. The mask is one byte a pixel, so that spans are found with memchr
// and filled whole, which is what keeps a whole-screen fill quick.
class Filler {
public:
    Filler(PixelView& view, std::uint8_t paint, std::uint8_t border)
        : view_(view), paint_(paint), width_(view.width()) {
        wall_.resize(static_cast<std::size_t>(width_) * view.height());
        for (int y = 0; y < view.height(); ++y) {
            const std::span<const std::uint8_t> pixels = view.row(y);
            std::transform(pixels.begin(), pixels.end(), wallRow(y),
                           [border](std::uint8_t p) { return std::uint8_t{p == border}; });
        }
    }

    void run(int x, int y) {
        seeds_.emplace_back(x, y);
        while (!seeds_.empty()) {
            const auto [sx, sy] = seeds_.back();
            seeds_.pop_back();
            if (!wallRow(sy)[sx]) fillSpan(sx, sy);
        }
    }

private:
    std::uint8_t* wallRow(int y) { return wall_.data() + static_cast<std::size_t>(y) * width_; }

    // The first wall in [from, to) of a mask row, or `to` when there is none.
    static int nextWall(const std::uint8_t* row, int from, int to) {
        if (from >= to) return to;
        const void* wall = std::memchr(row + from, 1, static_cast<std::size_t>(to - from));
        return wall ? static_cast<int>(static_cast<const std::uint8_t*>(wall) - row) : to;
    }

    // The first open pixel in [from, to), or `to` when there is none.
    static int nextOpen(const std::uint8_t* row, int from, int to) {
        if (from >= to) return to;
        const void* open = std::memchr(row + from, 0, static_cast<std::size_t>(to - from));
        return open ? static_cast<int>(static_cast<const std::uint8_t*>(open) - row) : to;
    }

    void fillSpan(int x, int y) {
        std::uint8_t* row = wallRow(y);
        int left = x;
        while (left > 0 && !row[left - 1]) --left;
        const int end = nextWall(row, x, width_);
        std::fill(row + left, row + end, std::uint8_t{1});
        const std::span<std::uint8_t> pixels = view_.row(y);
        std::fill(pixels.begin() + left, pixels.begin() + end, paint_);
        if (y > 0) queueRuns(left, end, y - 1);
        if (y + 1 < view_.height()) queueRuns(left, end, y + 1);
    }

    // One seed for each run of open pixels in [left, end) of row y.
    void queueRuns(int left, int end, int y) {
        const std::uint8_t* row = wallRow(y);
        for (int i = nextOpen(row, left, end); i < end; i = nextOpen(row, i, end)) {
            seeds_.emplace_back(i, y);
            i = nextWall(row, i, end);
        }
    }

    PixelView& view_;
    std::uint8_t paint_;
    int width_;
    std::vector<std::uint8_t> wall_;
    std::vector<std::pair<int, int>> seeds_;
};

}  // namespace

void floodFill(PixelView& view, int x, int y, std::uint8_t paint, std::uint8_t border) {
    if (!view.contains(x, y) || view.get(x, y) == border) return;
    Filler(view, paint, border).run(x, y);
}

}  // namespace trevant::raster

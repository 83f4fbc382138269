#include "console/raster.h"

#include <algorithm>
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

// Scanline fill state: a pixel is open while it is neither border nor already filled.
class Filler {
public:
    Filler(PixelView& view, std::uint8_t paint, std::uint8_t border)
        : view_(view),
          paint_(paint),
          border_(border),
          filled_(static_cast<std::size_t>(view.width()) * view.height(), false) {}

    void run(int x, int y) {
        seeds_.emplace_back(x, y);
        while (!seeds_.empty()) {
            const auto [sx, sy] = seeds_.back();
            seeds_.pop_back();
            if (open(sx, sy)) fillSpan(sx, sy);
        }
    }

private:
    bool open(int x, int y) const {
        return !filled_[static_cast<std::size_t>(y) * view_.width() + x] &&
               view_.get(x, y) != border_;
    }

    void fillSpan(int x, int y) {
        int left = x;
        while (left > 0 && open(left - 1, y)) --left;
        int right = x;
        while (right + 1 < view_.width() && open(right + 1, y)) ++right;
        for (int i = left; i <= right; ++i) {
            filled_[static_cast<std::size_t>(y) * view_.width() + i] = true;
            view_.set(i, y, paint_);
        }
        if (y > 0) queueRuns(left, right, y - 1);
        if (y + 1 < view_.height()) queueRuns(left, right, y + 1);
    }

    // One seed for each run of open pixels in [left, right] of row y.
    void queueRuns(int left, int right, int y) {
        bool inRun = false;
        for (int i = left; i <= right; ++i) {
            const bool isOpen = open(i, y);
            if (isOpen && !inRun) seeds_.emplace_back(i, y);
            inRun = isOpen;
        }
    }

    PixelView& view_;
    std::uint8_t paint_;
    std::uint8_t border_;
    std::vector<bool> filled_;
    std::vector<std::pair<int, int>> seeds_;
};

}  // namespace

void floodFill(PixelView& view, int x, int y, std::uint8_t paint, std::uint8_t border) {
    if (!view.contains(x, y) || view.get(x, y) == border) return;
    Filler(view, paint, border).run(x, y);
}

}  // namespace trevant::raster

#include "console/raster.h"

#include <algorithm>
#include <bit>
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
// or already filled. The mask holds one bit a pixel, 64 to a word, so that spans are found
// a word at a time and the mask of a whole screen is small enough (38 KB) to come from
// memory the program already has rather than fresh pages.
class Filler {
public:
    Filler(PixelView& view, std::uint8_t paint, std::uint8_t border)
        : view_(view),
          paint_(paint),
          width_(view.width()),
          wordsPerRow_((view.width() + 63) / 64),
          wall_(static_cast<std::size_t>(wordsPerRow_) * view.height()) {
        for (int y = 0; y < view.height(); ++y) markBorder(view.row(y), wallRow(y), border);
    }

    void run(int x, int y) {
        seeds_.emplace_back(x, y);
        while (!seeds_.empty()) {
            const auto [sx, sy] = seeds_.back();
            seeds_.pop_back();
            if (!isWall(wallRow(sy), sx)) fillSpan(sx, sy);
        }
    }

private:
    std::uint64_t* wallRow(int y) {
        return wall_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
    }

    // The mask bits of one row: set where the pixel is of the border colour. Eight pixels
    // are compared at once: the bytes that equal the border become zero, the exact
    // zero-byte test leaves 0x80 in just those, and one multiply gathers the eight flags.
    static void markBorder(std::span<const std::uint8_t> pixels, std::uint64_t* row,
                           std::uint8_t border) {
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
        const std::uint64_t spread = 0x0101010101010101ull * border;
        const int width = static_cast<int>(pixels.size());
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, pixels.data() + x, sizeof bytes);
            bytes ^= spread;
            const std::uint64_t zero = ~(((bytes & kLow7) + kLow7) | bytes | kLow7);
            const std::uint64_t flags = ((zero >> 7) * 0x0102040810204080ull) >> 56;
            row[x / 64] |= flags << (x % 64);
        }
        for (; x < width; ++x) row[x / 64] |= std::uint64_t{pixels[x] == border} << (x % 64);
    }

    static bool isWall(const std::uint64_t* row, int x) { return (row[x / 64] >> (x % 64)) & 1; }

    // The first x in [from, to) whose bit is `wall`, or `to` when there is none.
    static int next(const std::uint64_t* row, int from, int to, bool wall) {
        for (int x = from; x < to;) {
            std::uint64_t bits = wall ? row[x / 64] : ~row[x / 64];
            bits &= ~std::uint64_t{0} << (x % 64);
            if (bits) return std::min(to, (x & ~63) + std::countr_zero(bits));
            x = (x & ~63) + 64;
        }
        return to;
    }

    // Marks [from, to) of a mask row as walls.
    static void setWalls(std::uint64_t* row, int from, int to) {
        for (int x = from; x < to;) {
            const int bit = x % 64;
            const int count = std::min(64 - bit, to - x);
            const std::uint64_t ones =
                count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
            row[x / 64] |= ones << bit;
            x += count;
        }
    }

    void fillSpan(int x, int y) {
        std::uint64_t* row = wallRow(y);
        int left = x;
        while (left > 0 && !isWall(row, left - 1)) --left;
        const int end = next(row, x, width_, true);
        setWalls(row, left, end);
        const std::span<std::uint8_t> pixels = view_.row(y);
        std::fill(pixels.begin() + left, pixels.begin() + end, paint_);
        if (y > 0) queueRuns(left, end, y - 1);
        if (y + 1 < view_.height()) queueRuns(left, end, y + 1);
    }

    // One seed for each run of open pixels in [left, end) of row y.
    void queueRuns(int left, int end, int y) {
        const std::uint64_t* row = wallRow(y);
        for (int i = next(row, left, end, false); i < end; i = next(row, i, end, false)) {
            seeds_.emplace_back(i, y);
            i = next(row, i, end, true);
        }
    }

    PixelView& view_;
    std::uint8_t paint_;
    int width_;
    int wordsPerRow_;
    std::vector<std::uint64_t> wall_;
    std::vector<std::pair<int, int>> seeds_;
};

}  // namespace

void floodFill(PixelView& view, int x, int y, std::uint8_t paint, std::uint8_t border) {
    if (!view.contains(x, y) || view.get(x, y) == border) return;
    Filler(view, paint, border).run(x, y);
}

}  // namespace trevant::raster

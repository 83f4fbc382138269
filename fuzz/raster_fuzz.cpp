// The raster primitives against plain references on a small buffer: a line pixel by pixel
// from its formula, a box as its four lines, a circle drawn whole on a canvas large enough
// to hold it and then cut to the buffer (clipping must keep exactly the pixels a larger
// screen would show), and a fill against a fill that relaxes until nothing changes.
// Coordinates far off the buffer, up to the whole int range, must do no harm.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "console/raster.h"

namespace {

using trevant::raster::PixelView;

struct Canvas {
    Canvas(int w, int h, std::uint8_t fill = 0) : width(w), height(h), pixels(w * h, fill) {}
    PixelView view() { return PixelView(pixels, width, height); }
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

void check(bool ok) {
    if (!ok) std::abort();
}

int coordinate(FuzzedDataProvider& in, bool far) {
    return far ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange<int>(-150, 150);
}

void naiveLine(Canvas& c, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
               std::uint8_t colour) {
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t adx = x2 - x1;
    const std::int64_t ady = y2 > y1 ? y2 - y1 : y1 - y2;
    const std::int64_t stepY = y2 < y1 ? -1 : 1;
    const std::int64_t major = std::max(adx, ady);
    const std::int64_t minor = std::min(adx, ady);
    for (std::int64_t k = 0; k <= major; ++k) {
        const std::int64_t m = major == 0 ? 0 : (4 * k * minor + 3 * major) / (4 * major);
        const std::int64_t x = adx >= ady ? x1 + k : x1 + m;
        const std::int64_t y = adx >= ady ? y1 + stepY * m : y1 + stepY * k;
        if (x >= 0 && y >= 0 && x < c.width && y < c.height) c.pixels[y * c.width + x] = colour;
    }
}

void lines(FuzzedDataProvider& in, Canvas& c, bool box) {
    const bool far = in.ConsumeBool();
    const int x1 = coordinate(in, far), y1 = coordinate(in, far);
    const int x2 = coordinate(in, far), y2 = coordinate(in, far);
    const auto colour = in.ConsumeIntegral<std::uint8_t>();
    Canvas reference = c;
    PixelView view = c.view();
    if (box) {
        trevant::raster::drawBox(view, x1, y1, x2, y2, colour);
    } else {
        trevant::raster::drawLine(view, x1, y1, x2, y2, colour);
    }
    if (far) return;  // far lines only have to do no harm
    if (box) {
        naiveLine(reference, x1, y2, x2, y2, colour);
        naiveLine(reference, x1, y1, x2, y1, colour);
        naiveLine(reference, x2, y1, x2, y2, colour);
        naiveLine(reference, x1, y1, x1, y2, colour);
    } else {
        naiveLine(reference, x1, y1, x2, y2, colour);
    }
    check(c.pixels == reference.pixels);
}

void circle(FuzzedDataProvider& in, Canvas& c) {
    const bool far = in.ConsumeBool();
    const int cx = coordinate(in, far), cy = coordinate(in, far);
    // The outline costs a step per pixel of its octant, visible or not, so a far circle
    // keeps a radius the program could draw in a moment; negative ones may be anything.
    const int radius =
        far ? in.ConsumeIntegralInRange<int>(std::numeric_limits<int>::min(), 1 << 16)
            : in.ConsumeIntegralInRange<int>(-2, 120);
    PixelView view = c.view();
    trevant::raster::drawCircle(view, cx, cy, radius, 1);
    if (far) return;
    // The whole circle, centred on a canvas that holds it, then every pixel compared.
    const int r = std::max(radius, 0);
    Canvas whole(2 * r + 1, 2 * r + 1);
    PixelView wholeView = whole.view();
    trevant::raster::drawCircle(wholeView, r, r, radius, 1);
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const std::uint8_t p = whole.pixels[y * whole.width + x];
            // Eight-fold symmetric about the centre.
            check(p == whole.pixels[x * whole.width + y]);
            check(p == whole.pixels[y * whole.width + (whole.width - 1 - x)]);
            const int sx = cx - r + x, sy = cy - r + y;
            if (sx >= 0 && sy >= 0 && sx < c.width && sy < c.height && p) {
                check(c.pixels[sy * c.width + sx] == 1);
            }
        }
    }
    int set = 0;
    for (std::uint8_t p : c.pixels) set += p == 1;
    int expected = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const int sx = cx - r + x, sy = cy - r + y;
            const bool inside = sx >= 0 && sy >= 0 && sx < c.width && sy < c.height;
            expected += inside && whole.pixels[y * whole.width + x];
        }
    }
    check(radius < 0 ? set == 0 : set == expected);
}

// Reached pixels grow through 4-neighbours that are not of the border colour.
std::vector<bool> naiveReach(const Canvas& c, int x, int y, std::uint8_t border) {
    std::vector<bool> reached(c.pixels.size(), false);
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return reached;
    if (c.pixels[y * c.width + x] == border) return reached;
    reached[y * c.width + x] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (int py = 0; py < c.height; ++py) {
            for (int px = 0; px < c.width; ++px) {
                const int i = py * c.width + px;
                if (reached[i] || c.pixels[i] == border) continue;
                const bool next =
                    (px > 0 && reached[i - 1]) || (px + 1 < c.width && reached[i + 1]) ||
                    (py > 0 && reached[i - c.width]) || (py + 1 < c.height && reached[i + c.width]);
                if (next) reached[i] = grew = true;
            }
        }
    }
    return reached;
}

void fill(FuzzedDataProvider& in, Canvas& c) {
    // Few colours, so walls and open pixels both occur.
    for (auto& p : c.pixels) p = in.ConsumeIntegralInRange<std::uint8_t>(0, 3);
    const int x = in.ConsumeIntegralInRange<int>(-2, c.width + 1);
    const int y = in.ConsumeIntegralInRange<int>(-2, c.height + 1);
    const auto paint = in.ConsumeIntegralInRange<std::uint8_t>(0, 3);
    const auto border = in.ConsumeIntegralInRange<std::uint8_t>(0, 3);
    const std::vector<bool> reached = naiveReach(c, x, y, border);
    Canvas expected = c;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (reached[i]) expected.pixels[i] = paint;
    }
    PixelView view = c.view();
    trevant::raster::floodFill(view, x, y, paint, border);
    check(c.pixels == expected.pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int shape = in.ConsumeIntegralInRange<int>(0, 3);
    Canvas canvas(in.ConsumeIntegralInRange<int>(0, 40), in.ConsumeIntegralInRange<int>(0, 30));
    switch (shape) {
        case 0:
            lines(in, canvas, false);
            break;
        case 1:
            lines(in, canvas, true);
            break;
        case 2:
            circle(in, canvas);
            break;
        default:
            fill(in, canvas);
            break;
    }
    return 0;
}

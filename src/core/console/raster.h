#pragma once

#include <cstdint>
#include <span>

namespace trevant::raster {

// A writable view of a pixel buffer of colour numbers, pixels[y * width + x]. Every
// primitive clips at the buffer's edge: points outside it are simply not set, so a shape
// that runs off the edge keeps exactly the pixels it would have on a larger screen.
class PixelView {
public:
    PixelView(std::span<std::uint8_t> pixels, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::uint8_t get(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, std::uint8_t colour) {
        if (contains(x, y)) pixels_[index(x, y)] = colour;
    }
    // Row y (0 <= y < height), for primitives that work a row at a time.
    std::span<std::uint8_t> row(int y) {
        return pixels_.subspan(index(0, y), static_cast<std::size_t>(width_));
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    std::span<std::uint8_t> pixels_;
    int width_;
    int height_;
};

// Both end points included. Drawn from the end with the smaller x: pixel k (k = 0 ...
// major) lies k steps along the major axis and floor((4k*minor + 3*major) / (4*major))
// steps along the minor one, toward the other end.
void drawLine(PixelView& view, int x1, int y1, int x2, int y2, std::uint8_t colour);

// The four edges as lines, bottom, top, right, left; the inside is untouched.
void drawBox(PixelView& view, int x1, int y1, int x2, int y2, std::uint8_t colour);

// The midpoint outline with square pixels. A negative radius draws nothing.
void drawCircle(PixelView& view, int cx, int cy, int radius, std::uint8_t colour);

// Four-connected fill: every pixel reachable from the seed through pixels not of the
// border colour takes the paint colour (pixels already of the paint colour are passed
// through, not treated as a wall). A seed off the buffer or of the border colour paints
// nothing. Iterative, so a whole-screen fill needs no deep call stack.
void floodFill(PixelView& view, int x, int y, std::uint8_t paint, std::uint8_t border);

}  // namespace trevant::raster

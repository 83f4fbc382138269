// The graphics half of ScreenServices: every drawing call lands in the 640x480 pixel
// buffer in the foreground colour in force, and bumps the pixel generation so a front end
// knows to look again.
#include <algorithm>
#include <limits>

#include "console/font.h"
#include "console/pen_moves.h"
#include "console/raster.h"
#include "console/screen_services.h"

namespace trevant {

namespace {

raster::PixelView pixelsOf(Screen& screen) {
    return raster::PixelView(screen.pixels, Screen::kWidth, Screen::kHeight);
}

std::uint8_t colourOf(int colour) {
    return static_cast<std::uint8_t>(colour & 15);
}

// The pen may be walked off the screen (drawing there is clipped); keep it an int.
int movedPen(int from, int by) {
    const long long to = static_cast<long long>(from) + by;
    return static_cast<int>(std::clamp<long long>(to, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

void ScreenServices::pset(int x, int y) {
    auto view = pixelsOf(screen_);
    view.set(x, y, colourOf(screen_.fg));
    penX_ = x;
    penY_ = y;
    ++screen_.pixelGeneration;
}

void ScreenServices::line(int x1, int y1, int x2, int y2) {
    auto view = pixelsOf(screen_);
    raster::drawLine(view, x1, y1, x2, y2, colourOf(screen_.fg));
    ++screen_.pixelGeneration;
}

void ScreenServices::box(int x1, int y1, int x2, int y2) {
    auto view = pixelsOf(screen_);
    raster::drawBox(view, x1, y1, x2, y2, colourOf(screen_.fg));
    ++screen_.pixelGeneration;
}

void ScreenServices::circle(int cx, int cy, int radius) {
    auto view = pixelsOf(screen_);
    raster::drawCircle(view, cx, cy, radius, colourOf(screen_.fg));
    ++screen_.pixelGeneration;
}

void ScreenServices::floodFill(int x, int y, int paint, int border) {
    auto view = pixelsOf(screen_);
    raster::floodFill(view, x, y, colourOf(paint), colourOf(border));
    ++screen_.pixelGeneration;
}

void ScreenServices::draw(std::string_view penMoves) {
    const PenMove move = parsePenMove(penMoves);
    const int toX = movedPen(penX_, move.dx);
    const int toY = movedPen(penY_, move.dy);
    auto view = pixelsOf(screen_);
    raster::drawLine(view, penX_, penY_, toX, toY, colourOf(screen_.fg));
    penX_ = toX;
    penY_ = toY;
    ++screen_.pixelGeneration;
}

// A character owns its whole cell: glyph pixels in fg, every other pixel colour 0.
void ScreenServices::drawGlyph(int row, int col, std::uint8_t ch, int fg) {
    if (row < 1 || row > Screen::kGraphicsRows || col < 1 || col > Screen::kCols) return;
    const Glyph& glyph = glyphFor(ch);
    const int left = (col - 1) * Screen::kCellWidth;
    const int top = (row - 1) * Screen::kCellHeight;
    auto view = pixelsOf(screen_);
    for (int gy = 0; gy < Screen::kCellHeight; ++gy) {
        for (int gx = 0; gx < Screen::kCellWidth; ++gx) {
            const bool on = (glyph[gy] & (0x80 >> gx)) != 0;
            view.set(left + gx, top + gy, on ? colourOf(fg) : 0);
        }
    }
    ++screen_.pixelGeneration;
}

}  // namespace trevant

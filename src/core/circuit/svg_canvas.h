#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"

namespace trevant::svg {

// A point of the grid, or between its points.
struct Point {
    double x = 0, y = 0;
};

// A symbol's own point, placed on the sheet as the part's placement puts its pins.
Point placedPoint(const Placement& place, Point offset);

// Writes SVG elements with grid coordinates, scaled and shifted onto the sheet.
class Canvas {
public:
    Canvas(double scale, Point origin) : scale_(scale), origin_(origin) {}

    void raw(std::string_view text) { out_ += text; }
    void line(Point a, Point b, std::string_view attributes = {});
    void polyline(const std::vector<Point>& points, std::string_view attributes);
    void polygon(const std::vector<Point>& points, bool filled);
    void circle(Point centre, double radius, std::string_view attributes);
    // Text at a grid point; anchor "start", "middle" or "end"; size in grid steps.
    void text(Point at, std::string_view text, double size, std::string_view anchor,
              std::string_view attributes = {});

    double mm(double grid) const { return grid * scale_; }
    std::string x(double gridX) const;
    std::string y(double gridY) const;
    const std::string& out() const { return out_; }

private:
    double scale_;
    Point origin_;  // the sheet point, in mm, of grid point (0, 0)
    std::string out_;
};

// A number in mm as the file writes it: at most two decimals, no trailing zeros.
std::string number(double value);

// Text with &, <, > and " escaped for an attribute or an element.
std::string escaped(std::string_view text);

// A part's symbol, leads and pin numbers (IC1's), and its reference and value.
void drawPart(Canvas& canvas, const Part& part);

}  // namespace trevant::svg

#include "circuit/svg_canvas.h"

#include <cmath>
#include <cstdio>

#include "console/decimal_text.h"

namespace trevant::svg {

Point placedPoint(const Placement& place, Point offset) {
    Point p = offset;
    if (place.mirror) p.x = -p.x;
    for (int turn = 0; turn < (place.rotation / 90) % 4; ++turn) p = {p.y, -p.x};
    return {place.at.x + p.x, place.at.y + p.y};
}

std::string number(double value) {
    std::string s = fixedText(std::fabs(value) < 0.005 ? 0.0 : value, 2);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Canvas::x(double gridX) const {
    return number(origin_.x + gridX * scale_);
}

std::string Canvas::y(double gridY) const {
    return number(origin_.y + gridY * scale_);
}

void Canvas::line(Point a, Point b, std::string_view attributes) {
    out_ += "<line" + std::string(attributes.empty() ? "" : " ") + std::string(attributes) +
            " x1=\"" + x(a.x) + "\" y1=\"" + y(a.y) + "\" x2=\"" + x(b.x) + "\" y2=\"" + y(b.y) +
            "\"/>\n";
}

void Canvas::polyline(const std::vector<Point>& points, std::string_view attributes) {
    out_ += "<polyline " + std::string(attributes) + " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
        out_ += (i ? " " : "") + x(points[i].x) + "," + y(points[i].y);
    out_ += "\"/>\n";
}

void Canvas::polygon(const std::vector<Point>& points, bool filled) {
    out_ += std::string("<polygon") + (filled ? " fill=\"#000\"" : "") + " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
        out_ += (i ? " " : "") + x(points[i].x) + "," + y(points[i].y);
    out_ += "\"/>\n";
}

void Canvas::circle(Point centre, double radius, std::string_view attributes) {
    out_ += "<circle " + std::string(attributes) + " cx=\"" + x(centre.x) + "\" cy=\"" +
            y(centre.y) + "\" r=\"" + number(mm(radius)) + "\"/>\n";
}

void Canvas::text(Point at, std::string_view text, double size, std::string_view anchor,
                  std::string_view attributes) {
    out_ += "<text" + std::string(attributes.empty() ? "" : " ") + std::string(attributes) +
            " x=\"" + x(at.x) + "\" y=\"" + y(at.y) + "\" font-size=\"" + number(mm(size)) +
            "\" fill=\"#000\" stroke=\"none\"";
    if (anchor != "start") out_ += " text-anchor=\"" + std::string(anchor) + "\"";
    out_ += ">" + escaped(text) + "</text>\n";
}

}  // namespace trevant::svg

#include "circuit/schematic_svg.h"

#include <algorithm>

#include "circuit/svg_canvas.h"

namespace trevant {

namespace {

using svg::Canvas;
using svg::Point;

// A4 landscape, in mm: a 10 mm margin, the frame, the title block in its lower right.
constexpr double kPageWidth = 297, kPageHeight = 210, kMargin = 10;
constexpr double kTitleWidth = 110, kTitleHeight = 26;
constexpr double kFontSize = 2.0;  // grid steps, as the parts' references

struct Bounds {
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    void add(double x, double y) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};

// A text's width in grid steps, as wide as a sans-serif font sets it at most.
double textWidth(const std::string& text, double size) {
    return 0.62 * size * double(text.size());
}

void addPart(Bounds& b, const Part& part) {
    b.add(part.place.at.x - 6.5, part.place.at.y - 6.5);
    b.add(part.place.at.x + 6.5, part.place.at.y + 6.5);
    const double x = part.place.at.x + part.place.label.x, y = part.place.at.y + part.place.label.y;
    const double w = textWidth(std::max(part.reference, part.value), kFontSize);
    b.add(part.place.label.x < 0 ? x - w : x + w, y - kFontSize);
    b.add(x, y + 3);
}

Bounds drawingBounds(const Circuit& circuit) {
    Bounds b;
    for (const Part& part : circuit.parts) addPart(b, part);
    for (const Wire& wire : circuit.wires) {
        for (GridPoint p : wire.points) b.add(p.x, p.y);
    }
    for (const Terminal& t : circuit.terminals) {
        const double w = textWidth(t.name, kFontSize) + 1.5;
        b.add(t.at.x + (t.input ? -w : w), t.at.y - 2);
    }
    for (GridPoint g : circuit.grounds) b.add(g.x, g.y + 2.5);
    b.x1 -= 1, b.y1 -= 1, b.x2 += 1, b.y2 += 1;
    return b;
}

void drawTerminal(Canvas& canvas, const Terminal& t) {
    canvas.raw("<g class=\"terminal\" data-name=\"" + svg::escaped(t.name) + "\">\n");
    const Point at{double(t.at.x), double(t.at.y)};
    canvas.circle(at, 0.6, "fill=\"#fff\"");
    canvas.text({at.x + (t.input ? -1.1 : 1.1), at.y + 0.7}, t.name, kFontSize,
                t.input ? "end" : "start", "class=\"terminal-name\"");
    canvas.raw("</g>\n");
}

// Three bars under a short lead, as the results screen draws its grounds.
void drawGround(Canvas& canvas, GridPoint g) {
    const double x = g.x, y = g.y;
    canvas.raw("<g class=\"ground\">\n");
    canvas.line({x, y + 1}, {x, y}, "class=\"lead\"");
    canvas.line({x - 1.2, y + 1}, {x + 1.2, y + 1});
    canvas.line({x - 0.8, y + 1.5}, {x + 0.8, y + 1.5});
    canvas.line({x - 0.4, y + 2}, {x + 0.4, y + 2});
    canvas.raw("</g>\n");
}

void drawCircuit(Canvas& canvas, const Circuit& circuit) {
    canvas.raw("<g fill=\"none\" stroke=\"#000\" stroke-width=\"" + svg::number(canvas.mm(0.16)) +
               "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
               "font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n");
    for (const Wire& wire : circuit.wires) {
        std::vector<Point> points;
        for (GridPoint p : wire.points) points.push_back({double(p.x), double(p.y)});
        canvas.polyline(points, "class=\"wire\"");
    }
    for (const Part& part : circuit.parts) svg::drawPart(canvas, part);
    for (const Terminal& t : circuit.terminals) drawTerminal(canvas, t);
    for (GridPoint g : circuit.grounds) drawGround(canvas, g);
    for (GridPoint j : junctionPoints(circuit))
        canvas.circle({double(j.x), double(j.y)}, 0.4, "class=\"junction\" fill=\"#000\"");
    canvas.raw("</g>\n");
}

// The frame and, in its lower right, what is drawn, when and by what, in mm.
std::string frameAndTitle(const SheetTitle& title) {
    Canvas mm(1, {0, 0});
    const double x = kPageWidth - kMargin - kTitleWidth, y = kPageHeight - kMargin - kTitleHeight;
    mm.raw(
        "<g class=\"title-block\" fill=\"none\" stroke=\"#000\" stroke-width=\"0.35\" "
        "font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n");
    mm.raw("<rect x=\"10\" y=\"10\" width=\"277\" height=\"190\"/>\n");
    mm.raw("<rect x=\"" + svg::number(x) + "\" y=\"" + svg::number(y) + "\" width=\"" +
           svg::number(kTitleWidth) + "\" height=\"" + svg::number(kTitleHeight) + "\"/>\n");
    mm.line({x, y + 10}, {x + kTitleWidth, y + 10});
    mm.line({x, y + 18}, {x + kTitleWidth, y + 18});
    mm.line({x + 55, y + 18}, {x + 55, y + kTitleHeight});
    mm.text({x + 2, y + 7}, "TREVANT linear series regulator", 5, "start", "font-weight=\"bold\"");
    mm.text({x + 2, y + 15.5}, title.design, 3.2, "start", "class=\"design\"");
    mm.text({x + 2, y + 23.5}, "Date: " + title.date, 3.2, "start", "class=\"date\"");
    mm.text({x + 57, y + 23.5}, "trevant " + title.version + ", A4", 3.2, "start",
            "class=\"version\"");
    mm.raw("</g>\n");
    return mm.out();
}

}  // namespace

std::string schematicSvg(const Circuit& circuit, const SheetTitle& title) {
    const Bounds b = drawingBounds(circuit);
    // The drawing fills the frame above the title block, at most 2.4 mm a grid step.
    const double left = kMargin + 4, top = kMargin + 4;
    const double width = kPageWidth - 2 * left,
                 height = kPageHeight - top - kMargin - kTitleHeight - 4;
    const double scale = std::min({width / b.width(), height / b.height(), 2.4});
    const Point origin{left + (width - b.width() * scale) / 2 - b.x1 * scale,
                       top + (height - b.height() * scale) / 2 - b.y1 * scale};
    Canvas canvas(scale, origin);
    drawCircuit(canvas, circuit);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"297mm\" height=\"210mm\" "
           "viewBox=\"0 0 297 210\">\n<title>" +
           svg::escaped(title.design) +
           "</title>\n<rect width=\"297\" height=\"210\" fill=\"#fff\"/>\n" + frameAndTitle(title) +
           canvas.out() + "</svg>\n";
}

std::string schematicSvgFigure(const Circuit& circuit) {
    const Bounds b = drawingBounds(circuit);
    Canvas canvas(1, {-b.x1, -b.y1});
    drawCircuit(canvas, circuit);
    // Set into HTML, where the element is an SVG one without a namespace of its own.
    return "<svg class=\"schematic\" viewBox=\"0 0 " + svg::number(b.width()) + " " +
           svg::number(b.height()) +
           "\" role=\"img\" aria-label=\"The regulator's schematic\">\n<rect width=\"" +
           svg::number(b.width()) + "\" height=\"" + svg::number(b.height()) +
           "\" fill=\"#fff\"/>\n" + canvas.out() + "</svg>\n";
}

}  // namespace trevant

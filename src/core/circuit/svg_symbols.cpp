#include <cmath>
#include <initializer_list>

#include "circuit/svg_canvas.h"
#include "circuit/symbols.h"

namespace trevant::svg {

namespace {

// Sized to read where the drawing is set into a page 5 px a grid step.
constexpr double kReferenceSize = 2.0;  // grid steps
constexpr double kValueSize = 1.7;
constexpr double kPinNumberSize = 1.7;

// Draws in a symbol's own frame (as the library has it, y down) onto the sheet.
class SymbolPen {
public:
    SymbolPen(Canvas& canvas, const Part& part) : canvas_(canvas), part_(part) {}

    Point at(Point p) const { return placedPoint(part_.place, p); }
    void stroke(std::initializer_list<Point> points) {
        std::vector<Point> placed;
        for (Point p : points) placed.push_back(at(p));
        canvas_.polyline(placed, "class=\"body\"");
    }
    void fill(std::initializer_list<Point> points) {
        std::vector<Point> placed;
        for (Point p : points) placed.push_back(at(p));
        canvas_.polygon(placed, true);
    }
    void ring(Point centre, double radius) { canvas_.circle(at(centre), radius, "class=\"body\""); }
    // A pin's lead from the body to the pin's end; only the pins the circuit wires.
    void lead(std::string_view number, Point inner, bool numbered = false);
    void leadNamed(std::string_view name, Point inner) {
        if (const SymbolPin* pin = symbolPinNamed(part_.symbol, name)) lead(pin->number, inner);
    }

private:
    Canvas& canvas_;
    const Part& part_;
};

void SymbolPen::lead(std::string_view number, Point inner, bool numbered) {
    const auto end = pinPoint(part_, number);
    if (!end || !pinNet(part_, number)) return;
    const Point a = at(inner), b{double(end->x), double(end->y)};
    canvas_.line(a, b, "class=\"lead\" data-pin=\"" + std::string(number) + "\"");
    if (!numbered) return;
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (a.y == b.y) {
        canvas_.text({mid.x, mid.y - 0.4}, number, kPinNumberSize, "middle",
                     "class=\"pin-number\"");
    } else {
        canvas_.text({mid.x + 0.4, mid.y + 0.5}, number, kPinNumberSize, "start",
                     "class=\"pin-number\"");
    }
}

// The zigzag the results screen draws, between (0, -2) and (0, 2).
void zigzag(SymbolPen& pen) {
    pen.stroke({{0, -2},
                {0.7, -1.67},
                {-0.7, -1},
                {0.7, -0.33},
                {-0.7, 0.33},
                {0.7, 1},
                {-0.7, 1.67},
                {0, 2}});
}

void resistor(SymbolPen& pen) {
    zigzag(pen);
    pen.lead("1", {0, -2});
    pen.lead("2", {0, 2});
}

void potentiometer(SymbolPen& pen) {
    zigzag(pen);
    pen.lead("1", {0, -2});
    pen.lead("3", {0, 2});
    pen.fill({{0.9, 0}, {1.7, -0.4}, {1.7, 0.4}});
    pen.lead("2", {1.7, 0});
}

// The positive plate open, the negative one filled, a plus sign by the positive lead.
void polarisedCapacitor(SymbolPen& pen) {
    pen.stroke({{-1.5, -0.5}, {1.5, -0.5}});
    pen.fill({{-1.5, 0.3}, {1.5, 0.3}, {1.5, 0.7}, {-1.5, 0.7}});
    pen.stroke({{-1.6, -1.5}, {-0.8, -1.5}});
    pen.stroke({{-1.2, -1.9}, {-1.2, -1.1}});
    pen.lead("1", {0, -0.5});
    pen.lead("2", {0, 0.3});
}

void capacitor(SymbolPen& pen) {
    pen.stroke({{-1.5, -0.5}, {1.5, -0.5}});
    pen.stroke({{-1.5, 0.5}, {1.5, 0.5}});
    pen.lead("1", {0, -0.5});
    pen.lead("2", {0, 0.5});
}

// The cathode (pin 1) at the left, where the triangle points, behind a plain bar.
void diode(SymbolPen& pen) {
    pen.stroke({{1, -1}, {1, 1}, {-1, 0}, {1, -1}});
    pen.stroke({{-1, -1}, {-1, 1}});
    pen.lead("1", {-1, 0});
    pen.lead("2", {1, 0});
}

// The cathode (pin 1) at the left, where the triangle points.
void zener(SymbolPen& pen) {
    pen.stroke({{1, -1}, {1, 1}, {-1, 0}, {1, -1}});
    pen.stroke({{-1.4, -1.3}, {-1, -1}, {-1, 1}, {-0.6, 1.3}});
    pen.lead("1", {-1, 0});
    pen.lead("2", {1, 0});
}

// The emitter's arrow points out of an NPN transistor and into a PNP one.
void transistor(SymbolPen& pen, bool npn) {
    pen.ring({0.4, 0}, 2.8);
    pen.stroke({{-1, -1.6}, {-1, 1.6}});
    pen.stroke({{-1, -0.7}, {2, -2.4}});
    pen.stroke({{-1, 0.7}, {2, 2.4}});
    // Along the emitter's line, from the bar outwards.
    const double length = std::hypot(3.0, 1.7), ux = 3 / length, uy = 1.7 / length;
    const double tipAt = npn ? 2.9 : 1.0, backAt = npn ? 2.0 : 1.9;
    const Point tip{-1 + ux * tipAt, 0.7 + uy * tipAt};
    const Point back{-1 + ux * backAt, 0.7 + uy * backAt};
    pen.fill(
        {tip, {back.x - uy * 0.45, back.y + ux * 0.45}, {back.x + uy * 0.45, back.y - ux * 0.45}});
    pen.leadNamed("B", {-1, 0});
    pen.leadNamed("C", {2, -2.4});
    pen.leadNamed("E", {2, 2.4});
}

// The inputs at the left (+ above), the output at the right; the supply pins on the
// triangle's slopes. Each lead carries its pin number.
void opAmp(SymbolPen& pen) {
    pen.stroke({{-4, -4}, {-4, 4}, {4, 0}, {-4, -4}});
    pen.stroke({{-3.4, -2}, {-2.4, -2}});
    pen.stroke({{-2.9, -2.5}, {-2.9, -1.5}});
    pen.stroke({{-3.4, 2}, {-2.4, 2}});
    pen.lead("3", {-4, -2}, true);
    pen.lead("2", {-4, 2}, true);
    pen.lead("6", {4, 0}, true);
    pen.lead("7", {-2, -3}, true);
    pen.lead("4", {-2, 3}, true);
    pen.lead("1", {0, 2}, true);
    pen.lead("5", {2, 1}, true);
    pen.lead("8", {0, -2}, true);
}

void symbol(SymbolPen& pen, PartKind kind) {
    switch (kind) {
        case PartKind::Resistor:
            return resistor(pen);
        case PartKind::Potentiometer:
            return potentiometer(pen);
        case PartKind::PolarisedCapacitor:
            return polarisedCapacitor(pen);
        case PartKind::Capacitor:
            return capacitor(pen);
        case PartKind::Zener:
            return zener(pen);
        case PartKind::Diode:
            return diode(pen);
        case PartKind::NpnTransistor:
            return transistor(pen, true);
        case PartKind::PnpTransistor:
            return transistor(pen, false);
        case PartKind::OpAmp:
            return opAmp(pen);
    }
}

}  // namespace

void drawPart(Canvas& canvas, const Part& part) {
    canvas.raw("<g class=\"part\" data-reference=\"" + escaped(part.reference) +
               "\" data-value=\"" + escaped(part.value) + "\">\n");
    SymbolPen pen(canvas, part);
    symbol(pen, part.kind);
    const Point label{double(part.place.at.x + part.place.label.x),
                      double(part.place.at.y + part.place.label.y)};
    const char* anchor = part.place.label.x < 0 ? "end" : "start";
    canvas.text(label, part.reference, kReferenceSize, anchor, "class=\"reference\"");
    canvas.text({label.x, label.y + 2.1}, part.value, kValueSize, anchor, "class=\"value\"");
    canvas.raw("</g>\n");
}

}  // namespace trevant::svg

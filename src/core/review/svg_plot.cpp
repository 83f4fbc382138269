#include "review/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "console/decimal_text.h"

namespace trevant {

namespace {

// The plotting area inside the 260 by 180 drawing.
constexpr double kWidth = 260, kHeight = 150;
constexpr double kLeft = 44, kRight = 246, kTop = 20, kBottom = 114;

std::string n(double value) {
    return fixedText(value, 1);
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Where a value falls along an axis, 0 at its low end and 1 at its high end.
double fraction(const PlotAxis& axis, double value) {
    if (axis.logarithmic) {
        return (std::log10(value) - std::log10(axis.low)) /
               (std::log10(axis.high) - std::log10(axis.low));
    }
    return (value - axis.low) / (axis.high - axis.low);
}

double px(const Plot& p, double x) {
    return kLeft + fraction(p.x, x) * (kRight - kLeft);
}
double py(const Plot& p, double y) {
    return kBottom - fraction(p.y, y) * (kBottom - kTop);
}

std::string text(double x, double y, const std::string& body, const char* anchor, const char* cls,
                 double size = 10) {
    return "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\" text-anchor=\"" + anchor +
           "\" font-size=\"" + n(size) + "\" class=\"" + cls + "\">" + escaped(body) + "</text>";
}

std::string axisTitle(const PlotAxis& axis) {
    return axis.unit.empty() ? axis.title : axis.title + " (" + axis.unit + ")";
}

std::string xAxis(const Plot& p) {
    std::string out = "<g class=\"axis x\" fill=\"#222\">";
    const std::vector<double> ticks = axisTicks(p.x);
    // A long logarithmic axis names every other decade, so that its numbers stay apart.
    const std::size_t every = p.x.logarithmic && ticks.size() > 7 ? 2 : 1;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double x = px(p, ticks[i]);
        out += "<line x1=\"" + n(x) + "\" y1=\"" + n(kTop) + "\" x2=\"" + n(x) + "\" y2=\"" +
               n(kBottom + 3) + "\" stroke=\"#ddd\"/>";
        if (i % every == 0) out += text(x, kBottom + 13, tickText(ticks[i]), "middle", "tick");
    }
    out += text((kLeft + kRight) / 2, kBottom + 27, axisTitle(p.x), "middle", "axis-title", 11);
    return out + "</g>";
}

std::string yAxis(const Plot& p) {
    std::string out = "<g class=\"axis y\" fill=\"#222\">";
    for (double t : axisTicks(p.y)) {
        const double y = py(p, t);
        out += "<line x1=\"" + n(kLeft - 3) + "\" y1=\"" + n(y) + "\" x2=\"" + n(kRight) +
               "\" y2=\"" + n(y) + "\" stroke=\"#ddd\"/>";
        out += text(kLeft - 5, y + 3.5, tickText(t), "end", "tick");
    }
    const double middle = (kTop + kBottom) / 2;
    out += "<text x=\"11\" y=\"" + n(middle) + "\" transform=\"rotate(-90 11 " + n(middle) +
           ")\" text-anchor=\"middle\" font-size=\"11\" class=\"axis-title\">" +
           escaped(axisTitle(p.y)) + "</text>";
    return out + "</g>";
}

std::string bands(const Plot& p) {
    std::string out;
    for (const PlotBand& b : p.bands) {
        const double top = py(p, std::min(b.high, p.y.high));
        const double bottom = py(p, std::max(b.low, p.y.low));
        out += "<g class=\"band\"><rect x=\"" + n(kLeft) + "\" y=\"" + n(top) + "\" width=\"" +
               n(kRight - kLeft) + "\" height=\"" + n(std::max(0.0, bottom - top)) +
               "\" fill=\"#dff0df\"/>" + text(kLeft + 3, bottom + 9, b.label, "start", "label", 9) +
               "</g>";
    }
    return out;
}

// A limit's label where it starts: beside the top of a vertical line (each a row lower
// than the one before, and to its left near the right edge), above the left of a
// horizontal one.
std::string limitLabel(const PlotLimit& l, double at, int row) {
    if (l.label.empty()) return {};
    if (!l.vertical) return text(kLeft + 3, at - 3, l.label, "start", "label", 9);
    const bool left = at > kRight - 60;
    return text(left ? at - 3 : at + 3, kTop + 9 + 10 * row, l.label, left ? "end" : "start",
                "label", 9);
}

std::string limits(const Plot& p) {
    std::string out;
    int row = 0;
    for (const PlotLimit& l : p.limits) {
        const bool v = l.vertical;
        const double at = v ? px(p, l.at) : py(p, l.at);
        if (v ? at < kLeft - 0.5 || at > kRight + 0.5 : at < kTop - 0.5 || at > kBottom + 0.5) {
            continue;
        }
        const std::string line = v ? "<line x1=\"" + n(at) + "\" y1=\"" + n(kTop) + "\" x2=\"" +
                                         n(at) + "\" y2=\"" + n(kBottom) + "\""
                                   : "<line x1=\"" + n(kLeft) + "\" y1=\"" + n(at) + "\" x2=\"" +
                                         n(kRight) + "\" y2=\"" + n(at) + "\"";
        out += "<g class=\"limit\" fill=\"" + l.colour + "\">" + line + " stroke=\"" + l.colour +
               "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\" shape-rendering=\"crispEdges\"/>" +
               limitLabel(l, at, v ? row++ : 0) + "</g>";
    }
    return out;
}

std::string seriesMarkup(const Plot& p, const PlotSeries& s) {
    std::string out = "<g class=\"series\" stroke=\"" + s.colour + "\" fill=\"" + s.colour + "\">";
    if (s.mark == PlotMark::Line && s.points.size() > 1) {
        out += "<polyline fill=\"none\" stroke-width=\"1.6\" points=\"";
        for (const PlotPoint& pt : s.points) out += n(px(p, pt.x)) + "," + n(py(p, pt.y)) + " ";
        out += "\"/>";
    }
    for (const PlotPoint& pt : s.points) {
        const double x = px(p, pt.x), y = py(p, pt.y);
        if (s.mark == PlotMark::Markers) {
            out += "<circle cx=\"" + n(x) + "\" cy=\"" + n(y) + "\" r=\"3\"/>";
        } else if (s.mark == PlotMark::Bars) {
            const double half = s.barWidth / 2;
            const double left = px(p, pt.x - half), right = px(p, pt.x + half);
            out += "<rect x=\"" + n(left) + "\" y=\"" + n(y) + "\" width=\"" +
                   n(std::max(0.5, right - left - 0.6)) + "\" height=\"" +
                   n(std::max(0.0, kBottom - y)) + "\" stroke=\"none\"/>";
        }
        if (!pt.label.empty()) {
            const bool left = pt.left || x > kRight - 75;
            out += "</g><g fill=\"#222\">" +
                   text(left ? x - 5 : x + 5, pt.below ? y + 11 : y - 5, pt.label,
                        left ? "end" : "start", "label", 9) +
                   "</g><g class=\"series-more\" stroke=\"" + s.colour + "\" fill=\"" + s.colour +
                   "\">";
        }
    }
    return out + "</g>";
}

}  // namespace

std::string tickText(double value) {
    if (std::fabs(value) < 1e-12) return "0";
    // From ten thousand up with a prefix, as an engineer marks a frequency axis: "10k", "1M".
    constexpr struct {
        double scale;
        const char* prefix;
    } kLarge[] = {{1e9, "G"}, {1e6, "M"}, {1e4, "k"}};
    for (const auto& large : kLarge) {
        if (std::fabs(value) >= large.scale) {
            const double scale = large.scale == 1e4 ? 1e3 : large.scale;
            return generalText(value / scale, 6) + large.prefix;
        }
    }
    return generalText(value, 6);  // as printf's "%g"
}

std::vector<double> axisTicks(const PlotAxis& a) {
    std::vector<double> ticks;
    if (a.logarithmic) {
        const bool fine = std::log10(a.high / a.low) <= 2.01;
        for (double decade = std::pow(10, std::floor(std::log10(a.low))); decade <= a.high;
             decade *= 10) {
            for (double m : {1.0, 2.0, 5.0}) {
                const double t = decade * m;
                if ((m == 1 || fine) && t >= a.low * 0.999 && t <= a.high * 1.001)
                    ticks.push_back(t);
            }
        }
        return ticks;
    }
    const double span = a.high - a.low;
    if (!(span > 0)) return {a.low};
    const double raw = span / 5, power = std::pow(10, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (span / (m * power) <= 8) {
            step = m * power;
            break;
        }
    }
    for (double t = std::ceil(a.low / step - 1e-9) * step; t <= a.high + step * 1e-9; t += step) {
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0 : t);
    }
    return ticks;
}

std::string svgPlot(const Plot& p) {
    const std::string clip = "plot-area-" + p.id;
    // Inline in HTML, the element needs no namespace (and the page names no address).
    std::string out = "<svg viewBox=\"0 0 " + n(kWidth) + " " + n(kHeight) +
                      "\" role=\"img\" data-plot=\"" + p.id + "\" aria-label=\"" +
                      escaped(p.title) +
                      "\" font-family=\"DejaVu Sans, Arial, sans-serif\" class=\"plot\">";
    out += "<title>" + escaped(p.title) + "</title>";
    out += "<defs><clipPath id=\"" + clip + "\"><rect x=\"" + n(kLeft) + "\" y=\"" + n(kTop) +
           "\" width=\"" + n(kRight - kLeft) + "\" height=\"" + n(kBottom - kTop) +
           "\"/></clipPath></defs>";
    out += text(kLeft, 13, p.title, "start", "plot-title", 11.5);
    out += bands(p) + xAxis(p) + yAxis(p);
    out += "<g clip-path=\"url(#" + clip + ")\">";
    for (const PlotSeries& s : p.series) out += seriesMarkup(p, s);
    out += "</g>" + limits(p);
    out += "<rect x=\"" + n(kLeft) + "\" y=\"" + n(kTop) + "\" width=\"" + n(kRight - kLeft) +
           "\" height=\"" + n(kBottom - kTop) + "\" fill=\"none\" stroke=\"#222\"/>";
    return out + "</svg>";
}

}  // namespace trevant

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace trevant {

// One axis of a plot: what it shows, its unit, its range and its scale.
struct PlotAxis {
    std::string title;  // "Input"
    std::string unit;   // "V"; the axis reads "Input (V)"
    double low = 0;
    double high = 1;
    bool logarithmic = false;  // decades; low and high above 0
};

struct PlotPoint {
    PlotPoint(double x_, double y_, std::string label_ = {}, bool below_ = false,
              bool left_ = false)
        : x(x_), y(y_), label(std::move(label_)), below(below_), left(left_) {}
    double x = 0;
    double y = 0;
    std::string label;   // written beside a marker; empty for none
    bool below = false;  // the label under the marker rather than above it
    bool left = false;   // ... and to its left rather than its right
};

// How a series is drawn: joined by a line, as markers, or as bars from the x axis (each
// point the middle of a bar `barWidth` wide in x).
enum class PlotMark { Line, Markers, Bars };

struct PlotSeries {
    std::vector<PlotPoint> points;
    PlotMark mark = PlotMark::Line;
    std::string colour = "#1f4e9e";
    double barWidth = 0;
};

// A limit the plot is judged against: a dashed line across the plot at x (vertical) or y,
// labelled where it starts.
struct PlotLimit {
    bool vertical = false;
    double at = 0;
    std::string label;
    std::string colour = "#b01010";
};

// A band between two values of y, shaded: the range the curve should stay in.
struct PlotBand {
    double low = 0;
    double high = 0;
    std::string label;
};

struct Plot {
    std::string id;  // unique within a page: "line-regulation"
    std::string title;
    PlotAxis x;
    PlotAxis y;
    std::vector<PlotBand> bands;
    std::vector<PlotLimit> limits;
    std::vector<PlotSeries> series;
};

// The plot as an inline SVG element (no script, no fonts or images fetched), 260 by 180
// units (150 high), to be sized by the page: a title, both axes with ticks, numbers and the title
// with its unit, the bands, the series clipped to the plotting area, then the limits.
std::string svgPlot(const Plot& plot);

// The values an axis is marked at: a 1, 2 or 5 step giving four to eight marks, or each
// decade of a logarithmic axis (with 2 and 5 between where it spans at most two).
std::vector<double> axisTicks(const PlotAxis& axis);

// A number as a tick mark writes it: the shortest of %g's forms, "0.5", "10", "1e+03".
std::string tickText(double value);

}  // namespace trevant

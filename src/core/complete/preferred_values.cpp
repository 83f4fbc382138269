#include "complete/preferred_values.h"

#include <cmath>
#include <span>

namespace trevant {

namespace {

constexpr double kE12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
constexpr double kE24[] = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                           3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
constexpr double kE6[] = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8};

// The series value nearest `value` on the side asked, found in the decade below it, its own
// and the one above (a value a hair under a decade's start may round into it).
double snapped(std::span<const double> series, double value, bool up) {
    if (!(value > 0)) return 0;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    double best = up ? INFINITY : 0;
    for (double scale : {decade / 10, decade, decade * 10}) {
        for (double mantissa : series) {
            const double candidate = mantissa * scale;
            const double rounded = std::round(candidate * 1e6 / scale) * scale / 1e6;
            if (up && rounded >= value * (1 - 1e-9) && rounded < best) best = rounded;
            if (!up && rounded <= value * (1 + 1e-9) && rounded > best) best = rounded;
        }
    }
    return best;
}

}  // namespace

double e12Up(double value) {
    return snapped(kE12, value, true);
}

double e12Down(double value) {
    return snapped(kE12, value, false);
}

double e24Up(double value) {
    return snapped(kE24, value, true);
}

double e24Down(double value) {
    return snapped(kE24, value, false);
}

double e6Up(double value) {
    return snapped(kE6, value, true);
}

}  // namespace trevant

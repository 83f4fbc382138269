#include "review/si_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "console/decimal_text.h"

namespace trevant {

namespace {

struct Prefix {
    double scale;
    const char* text;
};

constexpr Prefix kPrefixes[] = {{1e6, "M"},  {1e3, "k"},  {1, ""},
                                {1e-3, "m"}, {1e-6, "µ"}, {1e-9, "n"}};

// The number to `figures` significant figures, without trailing zeros after the point.
std::string trimmed(double number, int figures) {
    const int whole = number == 0 ? 1 : int(std::floor(std::log10(std::fabs(number)))) + 1;
    const int decimals = std::max(0, figures - whole);
    std::string text = fixedText(number, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

std::string siText(double value, std::string_view unit, int figures) {
    const std::string tail = " " + std::string(unit);
    if (value == 0 || !std::isfinite(value)) return (value == 0 ? "0" : "—") + tail;
    const double size = std::fabs(value);
    // The largest prefix under which the number, as rounded, is at least 1: 999.7 at three
    // figures reads "1 k", not "1000".
    for (const Prefix& p : kPrefixes) {
        if (parseDecimal(trimmed(size / p.scale, figures)).value_or(0) >= 1) {
            return trimmed(value / p.scale, figures) + " " + p.text + std::string(unit);
        }
    }
    const Prefix& smallest = kPrefixes[std::size(kPrefixes) - 1];
    return trimmed(value / smallest.scale, figures) + " " + smallest.text + std::string(unit);
}

std::string percentText(double percent) {
    const double shown = std::fabs(percent) < 0.005 ? 0.0 : percent;
    const std::string text = fixedText(shown, 2);
    return (shown == 0 || text.front() == '-' ? text : "+" + text) + " %";
}

}  // namespace trevant

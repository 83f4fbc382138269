// The C library's conversions are exact too (printf prints every digit of the binary
// value, strtod rounds to nearest); they read the locale's decimal point, and the program
// never leaves the "C" locale.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/decimal_text.h"

namespace trevant::portable {

namespace {

std::string printed(const char* format, double value, int precision) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    return text;
}

bool hasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') return false;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

}  // namespace

std::string scientificText(double value, int precision) {
    return printed("%.*e", value, precision);
}

std::string generalText(double value, int precision) {
    return printed("%.*g", value, precision);
}

std::string fixedText(double value, int places) {
    return printed("%.*f", value, places);
}

std::optional<double> parseDecimal(std::string_view text) {
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    if (value == 0 && hasNonZeroDigit(text)) return std::nullopt;
    return value;
}

}  // namespace trevant::portable

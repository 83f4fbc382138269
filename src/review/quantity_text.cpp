#include "review/quantity_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace trevant {

namespace {

std::string significant(double value) {
    char buffer[32];
    if (std::fabs(value) >= 1000) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.3g", value);
    }
    return buffer;
}

}  // namespace

std::string quantityText(const Quantity& quantity) {
    if (quantity.unit == "A" && std::fabs(quantity.value) < 1 && quantity.value != 0) {
        return significant(quantity.value * 1000) + " mA";
    }
    if (quantity.unit == "W" && std::fabs(quantity.value) < 0.1 && quantity.value != 0) {
        return significant(quantity.value * 1000) + " mW";
    }
    if (quantity.unit.empty()) return significant(quantity.value);
    return significant(quantity.value) + " " + quantity.unit;
}

std::string plainNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : "null";
}

}  // namespace trevant

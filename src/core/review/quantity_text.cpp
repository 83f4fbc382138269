#include "review/quantity_text.h"

#include <cmath>
#include <cstdio>

#include "console/decimal_text.h"

namespace trevant {

namespace {

std::string significant(double value, int figures) {
    if (std::fabs(value) >= 1000 && figures <= 3) return fixedText(value, 0);
    return generalText(value, figures);
}

std::string withFigures(const Quantity& quantity, int figures) {
    if (quantity.unit == "A" && std::fabs(quantity.value) < 1 && quantity.value != 0) {
        return significant(quantity.value * 1000, figures) + " mA";
    }
    if (quantity.unit == "W" && std::fabs(quantity.value) < 0.1 && quantity.value != 0) {
        return significant(quantity.value * 1000, figures) + " mW";
    }
    // An angle's degree sign stands against its number, as 68°; a unit after a space.
    if (quantity.unit.empty() || quantity.unit == "°") {
        return significant(quantity.value, figures) + quantity.unit;
    }
    return significant(quantity.value, figures) + " " + quantity.unit;
}

}  // namespace

std::string quantityText(const Quantity& quantity) {
    return withFigures(quantity, 3);
}

std::string quantityTextBeside(const Quantity& figure, const Quantity& other) {
    std::string text = withFigures(figure, 3);
    if (figure.value == other.value) return text;
    for (int figures = 4; figures <= 6 && text == quantityText(other); ++figures) {
        text = withFigures(figure, figures);
    }
    return text;
}

std::string plainNumber(double value) {
    if (!std::isfinite(value)) return "null";
    return shortestText(value, ShortestForm::Either);
}

}  // namespace trevant

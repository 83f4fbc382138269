#pragma once

#include <string>

#include "review/design_review.h"

namespace trevant {

// Three significant figures and the unit: "256 W", "3.55 °C/W"; currents under 1 A in mA,
// powers under 0.1 W in mW.
std::string quantityText(const Quantity& quantity);

// The figure as quantityText writes it, or with as many more figures as it takes (up to
// six) to tell it from `other` where the two differ: "15.05 A" beside a rating of "15 A".
std::string quantityTextBeside(const Quantity& figure, const Quantity& other);

// A number as JSON and CSV write it: shortest text that reads back the same double.
std::string plainNumber(double value);

}  // namespace trevant

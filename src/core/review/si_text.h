#pragma once

#include <string>
#include <string_view>

namespace trevant {

// A value with an SI prefix chosen so that its number lies from 1 to below 1000, to at most
// `figures` significant figures with trailing zeros dropped: "150 kΩ", "49.9 Ω", "100 µF",
// "50 mA", "2.05 A". Zero is "0" and the unit.
std::string siText(double value, std::string_view unit, int figures = 3);

// A signed percentage to two decimals: "+1.25 %", "-0.40 %", "0.00 %".
std::string percentText(double percent);

}  // namespace trevant

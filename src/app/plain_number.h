#pragma once

#include <optional>
#include <string_view>

namespace trevant {

// A number given on the command line: plain decimal only, an optional sign, digits with at
// most one point ("12", "-12", "+0.5", ".5", "2."), nothing before or after. It is stored
// as the parameter screen stores a typed answer, so the same text makes the same single.
std::optional<float> plainDecimal(std::string_view text);

// The same, only when it lies within [low, high]: checked before it is stored as a single,
// so that a value too large for one (1e40) is refused rather than stored as something else.
std::optional<float> plainDecimalWithin(std::string_view text, double low, double high);

}  // namespace trevant

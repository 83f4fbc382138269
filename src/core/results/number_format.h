#pragma once

#include <string>

namespace trevant {

// The number text every number on screen is written in: the sign position ("-" or a
// blank), up to 7 significant digits (halves rounded away from zero), fixed or exponent
// form, and a trailing blank: 12 -> " 12 ", -12 -> "-12 ", 0.5 -> " .5 ", 1E7 -> " 1E+07 ".
std::string formatNumber(float value);

}  // namespace trevant

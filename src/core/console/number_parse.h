#pragma once

#include <string_view>

namespace trevant {

// The console's lenient numeric parse: blanks and tabs are ignored anywhere, the leading
// number is taken and the rest ignored, no digits give 0. "&H" begins a hexadecimal and
// "&O" or a bare "&" an octal number, read as plain unsigned values. A decimal beyond the
// double range gives the largest double of its sign; one too small for it gives 0.
double parseNumber(std::string_view text);

}  // namespace trevant

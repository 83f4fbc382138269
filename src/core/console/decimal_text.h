#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trevant {

// Decimal texts of doubles, exact and independent of the locale. They use the C++
// library's floating-point <charconv> where it has one; the browser's C++ library lacks
// it, and there they fall back to the portable versions below, which give the same
// characters and the same values.

// The value in scientific notation with `precision` digits after the point, as printf's
// "%.*e": "1.500e+01".
std::string scientificText(double value, int precision);

// The value in printf's "%.*g" form: the shorter of fixed and scientific notation with
// `precision` significant digits, trailing zeros dropped.
std::string generalText(double value, int precision);

// The value with `places` digits after the point, as printf's "%.*f": "12.346".
std::string fixedText(double value, int places);

// The double nearest to a plain decimal text: digits, at most one point, and an optional
// exponent ("e" or "E", a sign, digits); no leading sign or blanks. Nothing when the
// value is too large for a double, or so small that it would round to zero although a
// digit is not zero.
std::optional<double> parseDecimal(std::string_view text);

namespace portable {
std::string scientificText(double value, int precision);
std::string generalText(double value, int precision);
std::string fixedText(double value, int places);
std::optional<double> parseDecimal(std::string_view text);
}  // namespace portable

}  // namespace trevant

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

// How a shortest text is written: as printf's "%f" or "%e" would, or whichever of the two
// is shorter (fixed on a tie).
enum class ShortestForm { Either, Fixed, Scientific };

// The shortest text that reads back as exactly `value`, of the nearest such when there
// are several, as std::to_chars writes it: "12699.999" for that float, "1e-07".
std::string shortestText(double value, ShortestForm form);
std::string shortestText(float value, ShortestForm form);

// A number as std::from_chars reads one that fills the whole text: an optional minus,
// digits with at most one point, an optional exponent. Nothing for any other text, and
// for a value beyond a double's range.
std::optional<double> readNumber(std::string_view text);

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
std::string shortestText(double value, ShortestForm form);
std::string shortestText(float value, ShortestForm form);
std::optional<double> readNumber(std::string_view text);
}  // namespace portable

}  // namespace trevant

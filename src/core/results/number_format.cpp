#include "results/number_format.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "console/decimal_text.h"

namespace trevant {

namespace {

constexpr int kSignificant = 7;

// The magnitude's significant digits after rounding, trailing zeros dropped, and P: how
// many digits stand before the decimal point, counted from the first significant one.
struct Digits {
    std::string digits;
    int pointPosition;
};

// The value in scientific notation whose first eight digits are those of its exact
// decimal expansion. Rounded to 17 digits they are, unless the rounding carried into them
// from nines behind: then the 9th to 17th digits print as zeros, which they also are in a
// whole number of up to 17 digits. Otherwise all its digits are written: a single widened
// to a double has at most 112 significant digits, so 120 after the point are exact.
std::string leadingDigitsExact(float magnitude) {
    const std::string seventeen = scientificText(static_cast<double>(magnitude), 16);
    const bool carried = seventeen.compare(9, 9, "000000000") == 0;
    if (!carried || (magnitude == std::floor(magnitude) && magnitude < 1e17f)) return seventeen;
    return scientificText(static_cast<double>(magnitude), 120);
}

// Rounds a positive, finite value to 7 significant digits from its exact decimal
// expansion: the seventh digit goes up when the eighth is 5 or more.
Digits roundedDigits(float magnitude) {
    const std::string printed = leadingDigitsExact(magnitude);
    const std::string_view text(printed);
    const std::size_t exponentAt = text.find('e');
    int exponent = std::atoi(std::string(text.substr(exponentAt + 1)).c_str());

    std::string digits;
    digits.push_back(text[0]);
    digits.append(text.substr(2, kSignificant - 1));
    if (text[2 + kSignificant - 1] >= '5') {
        int i = kSignificant - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');  // 9999999.5 becomes 1000000 at E+7
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent + 1};
}

std::string fixedForm(const Digits& d) {
    const int p = d.pointPosition;
    const int n = static_cast<int>(d.digits.size());
    if (p >= n) return d.digits + std::string(p - n, '0');
    if (p > 0) return d.digits.substr(0, p) + "." + d.digits.substr(p);
    return "." + std::string(-p, '0') + d.digits;
}

std::string exponentForm(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int exponent = d.pointPosition - 1;
    text += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2) text += '0';
    return text + magnitude;
}

}  // namespace

std::string formatNumber(float value) {
    const std::string sign = value < 0 ? "-" : " ";
    if (value == 0) return " 0 ";
    // The record never holds these; a readable text is still better than garbage digits.
    if (std::isnan(value)) return " NAN ";
    if (std::isinf(value)) return sign + "INF ";
    const Digits d = roundedDigits(std::fabs(value));
    const int lastDigitPower = d.pointPosition - static_cast<int>(d.digits.size());
    const bool fixed = d.pointPosition <= kSignificant && lastDigitPower >= -kSignificant;
    return sign + (fixed ? fixedForm(d) : exponentForm(d)) + " ";
}

}  // namespace trevant

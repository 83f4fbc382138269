// The C library's conversions are exact too (printf prints every digit of the binary
// value, strtod rounds to nearest); they read the locale's decimal point, and the program
// never leaves the "C" locale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/decimal_text.h"

namespace trevant::portable {

namespace {

std::string printed(const char* format, double value, int precision) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    return text;
}

bool hasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') return false;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// A value's shortest digits: value = 0.d1d2d3... times ten to `point` (so 125 is "125"
// with point 3), no trailing zeros.
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// What "%.*e" writes, taken apart: the digits without the point, and the exponent of the
// first.
struct Exponential {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

using Wide = unsigned __int128;

Wide tenTo(int power) {
    Wide n = 1;
    for (int i = 0; i < power; ++i) n *= 10;
    return n;
}

// At least as many bits as ten to `power` takes (3.3219... a power).
int bitsOfTenTo(int power) {
    return (power * 3322 + 999) / 1000;
}

// "%.*e" with up to 17 digits worked out in whole numbers, exactly as printf does
// (halves to even): value = m × 2^e, so its digits are the quotient of m × 2^e × 10^k
// by powers of two and ten, where those fit in 126 bits. Nothing where they do not.
std::optional<Exponential> wholeExponentialOf(double value, int precision) {
    const double magnitude = std::fabs(value);
    if (precision > 16 || !std::isfinite(value) || magnitude == 0) return std::nullopt;
    int binary = 0;
    const auto m = static_cast<Wide>(std::ldexp(std::frexp(magnitude, &binary), 53));
    const int e = binary - 53;
    const Wide top = tenTo(precision + 1);
    for (int decimal = static_cast<int>(std::floor(std::log10(magnitude))), tries = 0; tries < 3;
         ++tries) {
        const int k = precision - decimal;
        const int upBits = 53 + std::max(e, 0) + bitsOfTenTo(std::max(k, 0));
        const int downBits = std::max(-e, 0) + bitsOfTenTo(std::max(-k, 0));
        if (upBits > 126 || downBits > 126) return std::nullopt;
        const Wide up = (m << std::max(e, 0)) * tenTo(std::max(k, 0));
        const Wide down = (Wide{1} << std::max(-e, 0)) * tenTo(std::max(-k, 0));
        Wide q = up / down;
        const Wide twice = 2 * (up % down);
        if (q >= top) {
            ++decimal;
            continue;
        }
        if (q < top / 10) {
            --decimal;
            continue;
        }
        if (twice > down || (twice == down && q % 2 == 1)) ++q;
        if (q == top) {
            q /= 10;
            ++decimal;
        }
        Exponential x{std::signbit(value),
                      std::string(static_cast<std::size_t>(precision) + 1, '0'), decimal};
        for (std::size_t i = x.digits.size(); i > 0; q /= 10)
            x.digits[--i] = char('0' + int(q % 10));
        return x;
    }
    return std::nullopt;
}

Exponential exponentialOf(double value, int precision) {
    if (std::optional<Exponential> whole = wholeExponentialOf(value, precision)) return *whole;
    const std::string text = printed("%.*e", value, precision);
    Exponential x;
    std::size_t at = 0;
    if (text[at] == '-') {
        x.negative = true;
        ++at;
    }
    const std::size_t e = text.find('e');
    for (; at < e; ++at) {
        if (text[at] != '.') x.digits += text[at];
    }
    x.exponent = std::atoi(text.c_str() + e + 1);
    return x;
}

// The text of as many digits one unit of the last larger.
Exponential nextUp(Exponential x) {
    std::size_t i = x.digits.size();
    while (i > 0 && x.digits[i - 1] == '9') x.digits[--i] = '0';
    if (i > 0) {
        ++x.digits[i - 1];
    } else {
        x.digits.insert(0, 1, '1');
        x.digits.pop_back();
        ++x.exponent;
    }
    return x;
}

// "%.*e" at a lower precision, rounded from the digits at a higher one. The two roundings
// of the value can differ only where those digits stop exactly half-way (their rest "5",
// "50", ...), the value itself lying on either side: there the value is printed again.
Exponential roundedTo(const Exponential& longer, double value, int precision) {
    const std::size_t keep = static_cast<std::size_t>(precision) + 1;
    const std::string_view rest = std::string_view(longer.digits).substr(keep);
    if (!rest.empty() && rest[0] == '5' && rest.find_first_not_of('0', 1) == rest.npos) {
        return exponentialOf(value, precision);
    }
    Exponential x{longer.negative, longer.digits.substr(0, keep), longer.exponent};
    if (rest.empty() || rest[0] < '5') return x;
    return nextUp(x);
}

// Whether the digits read back as the value, worked out in whole numbers: whether they lie
// between the two half-way points to the value's neighbours (on one of them where the
// value's last bit is 0, as reading rounds halves to even). The value is m × 2^e; in units
// of 2^(e-2) the half-way points are 4m - 2 and 4m + 2, or 4m - 1 below a power of two.
// Nothing where the numbers do not fit in 126 bits, or the value is not a normal one.
template <typename T>
std::optional<bool> readsBackWhole(const Exponential& x, T value) {
    constexpr int kBits = sizeof(T) == sizeof(float) ? 24 : 53;
    constexpr int kLeastBinary = sizeof(T) == sizeof(float) ? -124 : -1020;
    const double magnitude = std::fabs(static_cast<double>(value));
    int binary = 0;
    const double fraction = std::frexp(magnitude, &binary);
    if (!std::isfinite(magnitude) || magnitude == 0 || binary < kLeastBinary) return std::nullopt;
    const auto m = static_cast<Wide>(std::ldexp(fraction, kBits));
    const int e = binary - kBits - 2;  // of the units the half-way points are counted in
    const int t = x.exponent - static_cast<int>(x.digits.size()) + 1;
    const int digitBits = bitsOfTenTo(static_cast<int>(x.digits.size()));
    if (digitBits + bitsOfTenTo(std::max(t, 0)) + std::max(-e, 0) > 126 ||
        kBits + 3 + bitsOfTenTo(std::max(-t, 0)) + std::max(e, 0) > 126) {
        return std::nullopt;
    }
    Wide digits = 0;
    for (char c : x.digits) digits = digits * 10 + static_cast<Wide>(c - '0');
    const Wide decimal = digits * tenTo(std::max(t, 0)) << std::max(-e, 0);
    const auto scaled = [&](Wide units) {
        return units * tenTo(std::max(-t, 0)) << std::max(e, 0);
    };
    const bool powerOfTwo = m == Wide{1} << (kBits - 1);
    const Wide low = scaled(4 * m - (powerOfTwo ? 1 : 2));
    const Wide high = scaled(4 * m + 2);
    const bool even = m % 2 == 0;
    if (x.negative != std::signbit(value) && digits != 0) return false;
    return (decimal > low || (even && decimal == low)) &&
           (decimal < high || (even && decimal == high));
}

template <typename T>
bool readsBack(const Exponential& x, T value) {
    if (const std::optional<bool> whole = readsBackWhole(x, value)) return *whole;
    const std::string text = (x.negative ? "-" : "") + x.digits + "e" +
                             std::to_string(x.exponent - static_cast<int>(x.digits.size()) + 1);
    return sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), nullptr)) == value
                                      : static_cast<T>(std::strtod(text.c_str(), nullptr)) == value;
}

// The shortest digits that read back as the value, and of those the nearest. "%.*e" is
// exact, so the first precision whose text reads back gives them; once a precision reads
// back so does every higher one (its text is no farther from the value), and the first is
// found by doubling the precision and then halving the gap, the texts rounded from the
// longest one. Just above a power of two the values below lie twice as close as those
// above: there the precisions are tried in turn, each with the text one unit above the
// nearest, which may read back where the nearest does not.
template <typename T>
Digits shortestDigits(T value) {
    constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    const Exponential longest = exponentialOf(static_cast<double>(value), kMostDigits - 1);
    int exponent = 0;
    const bool powerOfTwo = std::frexp(std::fabs(value), &exponent) == static_cast<T>(0.5);
    const auto readingBack = [&](int precision) -> std::optional<Exponential> {
        const Exponential nearest = roundedTo(longest, static_cast<double>(value), precision);
        if (readsBack(nearest, value)) return nearest;
        if (powerOfTwo && readsBack(nextUp(nearest), value)) return nextUp(nearest);
        return std::nullopt;
    };
    int low = 0;                 // the first that may read back
    int high = kMostDigits - 1;  // one that does
    for (int step = 0; !powerOfTwo && step < high;) {
        if (readingBack(step)) {
            high = step;
            break;
        }
        low = step + 1;
        step = 2 * step + 1;
    }
    while (low < high) {
        const int middle = powerOfTwo ? low : (low + high) / 2;
        if (readingBack(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    const Exponential x = readingBack(high).value_or(longest);
    Digits d{x.negative, x.digits, x.exponent + 1};
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.point = 1;
    return d;
}

// Where the shortest digits would be padded with zeros, the value is a whole number and
// its exact digits are as short, and nearer: those are written.
std::string fixedOf(const Digits& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    std::string text = d.negative ? "-" : "";
    if (d.point <= 0)
        return text + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    if (d.point >= count) return printed("%.*f", value, 0);
    return text + d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.point));
}

std::string scientificOf(const Digits& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int exponent = d.point - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

template <typename T>
std::string shortestOf(T value, ShortestForm form) {
    const Digits d = shortestDigits(value);
    if (form == ShortestForm::Fixed) return fixedOf(d, value);
    if (form == ShortestForm::Scientific) return scientificOf(d);
    std::string fixed = fixedOf(d, value);
    std::string scientific = scientificOf(d);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

bool digitsAt(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at > from;
}

// Whether the text is an optional minus, digits with at most one point (a digit on one
// side at least), and an optional exponent.
bool isNumberText(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    bool digits = digitsAt(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits = digitsAt(text, at) || digits;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digitsAt(text, at)) return false;
    }
    return at == text.size();
}

}  // namespace

std::string shortestText(double value, ShortestForm form) {
    return shortestOf(value, form);
}

std::string shortestText(float value, ShortestForm form) {
    return shortestOf(value, form);
}

std::optional<double> readNumber(std::string_view text) {
    if (!isNumberText(text)) return std::nullopt;
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    if (value == 0 && hasNonZeroDigit(text)) return std::nullopt;
    return value;
}

std::string scientificText(double value, int precision) {
    const std::optional<Exponential> x = wholeExponentialOf(value, precision);
    if (!x) return printed("%.*e", value, precision);
    std::string text = x->negative ? "-" : "";
    text += x->digits[0];
    if (precision > 0) text += "." + x->digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", x->exponent < 0 ? '-' : '+', std::abs(x->exponent));
    return text + tail;
}

std::string generalText(double value, int precision) {
    return printed("%.*g", value, precision);
}

// With `places` digits after the point, a value times ten to `places` is within one
// rounding of the exact product; where it lies clear of a half by more than that, its
// nearest whole number is the exact product's, and its digits are those printf writes.
std::string fixedText(double value, int places) {
    constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (places < 0 || places > 6 || !(std::fabs(value) < 1e9)) {
        return printed("%.*f", value, places);
    }
    const double scaled = std::fabs(value) * kTens[places];
    const double whole = std::round(scaled);
    if (std::fabs(std::fabs(scaled - whole) - 0.5) <= scaled * 0x1p-52) {
        return printed("%.*f", value, places);
    }
    std::string digits = std::to_string(static_cast<long long>(whole));
    const std::size_t size = static_cast<std::size_t>(places) + 1;
    if (digits.size() < size) digits.insert(0, size - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    return (std::signbit(value) ? "-" : "") + digits;
}

std::optional<double> parseDecimal(std::string_view text) {
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    if (value == 0 && hasNonZeroDigit(text)) return std::nullopt;
    return value;
}

}  // namespace trevant::portable

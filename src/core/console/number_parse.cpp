#include "console/number_parse.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "console/decimal_text.h"

namespace trevant {
namespace {

// Large enough that any exponent past it is out of the double range whatever the digits,
// small enough that adding digit counts to it cannot overflow an int.
constexpr int kExponentLimit = 100000;

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') out.push_back(c);
    }
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return 99;
}

double parseRadix(std::string_view digits, int radix) {
    double value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= radix) break;
        value = value * radix + d;
    }
    // Hundreds of digits outgrow the double range: the largest double, as a decimal gets.
    return std::isfinite(value) ? value : std::numeric_limits<double>::max();
}

// "&H..." hexadecimal, "&O..." or "&..." octal; `text` starts after the ampersand.
double parseBased(std::string_view text) {
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) return parseRadix(text.substr(1), 16);
    if (!text.empty() && (text[0] == 'O' || text[0] == 'o')) return parseRadix(text.substr(1), 8);
    return parseRadix(text, 8);
}

// The pieces of a decimal number as scanned, ready for an exact conversion.
struct DecimalParts {
    bool negative = false;
    std::string digits;  // integer and fraction digits, the point removed
    int pointShift = 0;  // number of those digits after the point
    int exponent = 0;    // clamped to +-kExponentLimit
    bool any = false;    // at least one mantissa digit
};

std::size_t scanMantissa(std::string_view s, std::size_t i, DecimalParts& parts) {
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            parts.digits.push_back(s[i]);
            parts.any = true;
            if (point) ++parts.pointShift;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return i;
}

// An exponent mark without digits after it is not part of the number.
void scanExponent(std::string_view s, std::size_t i, DecimalParts& parts) {
    if (i >= s.size() || std::string_view("EeDd").find(s[i]) == std::string_view::npos) return;
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !isDigit(s[i])) return;
    int value = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (value < kExponentLimit) value = value * 10 + (s[i] - '0');
    }
    if (value > kExponentLimit) value = kExponentLimit;
    parts.exponent = negative ? -value : value;
}

DecimalParts scanDecimal(std::string_view s) {
    DecimalParts parts;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) parts.negative = s[i++] == '-';
    i = scanMantissa(s, i, parts);
    if (parts.any) scanExponent(s, i, parts);
    return parts;
}

// The decimal order of magnitude, to tell an overflow from an underflow.
bool isHuge(const DecimalParts& parts) {
    const std::size_t first = parts.digits.find_first_not_of('0');
    if (first == std::string::npos) return false;
    const int integerDigits = static_cast<int>(parts.digits.size() - first) - parts.pointShift;
    return integerDigits + parts.exponent > 0;
}

double convert(const DecimalParts& parts) {
    const std::string exact =
        parts.digits + "e" + std::to_string(parts.exponent - parts.pointShift);
    const std::optional<double> parsed = parseDecimal(exact);
    double value = parsed ? *parsed : isHuge(parts) ? std::numeric_limits<double>::max() : 0.0;
    if (value == 0) return 0;  // no negative zero
    return parts.negative ? -value : value;
}

}  // namespace

double parseNumber(std::string_view text) {
    const std::string s = withoutBlanks(text);
    if (!s.empty() && s[0] == '&') return parseBased(std::string_view(s).substr(1));
    const DecimalParts parts = scanDecimal(s);
    if (!parts.any) return 0;
    return convert(parts);
}

}  // namespace trevant

#include "app/plain_number.h"

#include "console/number_parse.h"
#include "entry/answer.h"

namespace trevant {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isPlainDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (isDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

std::optional<float> plainDecimal(std::string_view text) {
    if (!isPlainDecimal(text)) return std::nullopt;
    return storedSingle(parseNumber(text));
}

std::optional<float> plainDecimalWithin(std::string_view text, double low, double high) {
    if (!isPlainDecimal(text)) return std::nullopt;
    const double parsed = parseNumber(text);
    if (!(parsed >= low && parsed <= high)) return std::nullopt;
    const float stored = storedSingle(parsed);
    if (!(stored >= low && stored <= high)) return std::nullopt;
    return stored;
}

}  // namespace trevant

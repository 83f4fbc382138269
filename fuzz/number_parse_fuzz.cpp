// The number parse takes any line a user can type. Beyond not crashing: blanks never
// change the value, the value is finite and never a negative zero, and a plain decimal
// reads as the C library reads it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "console/number_parse.h"

namespace {

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') out += c;
    }
    return out;
}

// Sign, digits with at most one point, and an exponent with digits; D marks one too.
bool isPlainDecimal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i == s.size()) return true;
    if (std::string_view("EeDd").find(s[i]) == std::string_view::npos) return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size() || s.size() - i > 6) return false;  // beyond the exponent clamp
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

double libraryValue(std::string s) {
    for (char& c : s) {
        if (c == 'd' || c == 'D') c = 'e';
    }
    return std::strtod(s.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = trevant::parseNumber(text);
    if (!std::isfinite(value)) std::abort();
    if (value == 0 && std::signbit(value)) std::abort();
    const std::string bare = withoutBlanks(text);
    if (trevant::parseNumber(bare) != value) std::abort();
    if (isPlainDecimal(bare)) {
        const double expected = libraryValue(bare);
        // The C library gives an infinity where the parse gives the largest double, and
        // may keep a subnormal or the sign of a zero the parse drops.
        if (std::isinf(expected)) {
            if (std::fabs(value) != std::numeric_limits<double>::max()) std::abort();
        } else if (std::isnormal(expected) && value != expected) {
            std::abort();
        }
    }
    return 0;
}

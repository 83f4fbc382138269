#include "console/pen_moves.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace trevant {

namespace {

[[noreturn]] void reject(std::string_view text, const char* why) {
    throw std::invalid_argument("bad pen-move string \"" + std::string(text) + "\": " + why);
}

// The unit direction of a command letter, or false for a letter that is not one.
bool directionOf(char letter, int& ux, int& uy) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'U':
            ux = 0, uy = -1;
            return true;
        case 'D':
            ux = 0, uy = 1;
            return true;
        case 'L':
            ux = -1, uy = 0;
            return true;
        case 'R':
            ux = 1, uy = 0;
            return true;
        case 'E':
            ux = 1, uy = -1;
            return true;
        case 'F':
            ux = 1, uy = 1;
            return true;
        case 'G':
            ux = -1, uy = 1;
            return true;
        case 'H':
            ux = -1, uy = -1;
            return true;
        default:
            return false;
    }
}

}  // namespace

PenMove parsePenMove(std::string_view text) {
    if (text.empty()) reject(text, "empty");
    int ux = 0;
    int uy = 0;
    if (!directionOf(text.front(), ux, uy)) reject(text, "unknown command letter");
    const std::string_view digits = text.substr(1);
    if (digits.empty()) reject(text, "missing count");
    if (!std::isdigit(static_cast<unsigned char>(digits.front()))) reject(text, "bad count");
    int count = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (ec == std::errc::result_out_of_range) reject(text, "count out of range");
    if (end != digits.data() + digits.size()) reject(text, "junk after the count");
    return PenMove{ux * count, uy * count};
}

}  // namespace trevant

#include "entry/answer.h"

#include <cmath>
#include <limits>

namespace trevant {

namespace {

char upperCaseAtoZ(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Halfway between the largest single and 2^128: from here on, rounding to single
// precision gives infinity (the largest single has an odd last bit, so the tie goes up).
constexpr double kSingleOverflow = 0x1.ffffffp127;

}  // namespace

bool asksForMainMenu(std::string_view answer) {
    return !answer.empty() && upperCaseAtoZ(answer.front()) == 'M';
}

float storedSingle(double parsed) {
    if (!std::isfinite(parsed) || std::fabs(parsed) >= kSingleOverflow) return 0.0f;
    // Between the largest single and the halfway point the nearest single is the largest.
    if (std::fabs(parsed) > std::numeric_limits<float>::max()) {
        return std::copysign(std::numeric_limits<float>::max(),
                             static_cast<float>(parsed > 0 ? 1 : -1));
    }
    return static_cast<float>(parsed);
}

}  // namespace trevant

#pragma once

#include <string_view>

#include "app/plain_number.h"
#include "review/netlist.h"

namespace trevant {

// What the netlist and the simulation take C1 and IC1's compensation to be.
struct CircuitChoices {
    double c1EsrLow = kC1EsrLow, c1EsrHigh = kC1EsrHigh;  // ohms: the range the loop is judged over
    double c1Esl = kC1Esl;                                // henries
    double compensation = 0;  // farads at IC1's compensation pins; 0: open, as drawn
};

// The options of any command whose settings hold `parts` (these choices): what each accepts, and
// the steps that store them.
namespace circuitoption {

inline constexpr std::string_view kEsrHelp =
    "C1's series resistance in ohms, or the range LOW..HIGH the\nloop is judged over "
    "(default 0.03..1.86)";
inline constexpr std::string_view kEsrAccepts =
    "a resistance of 0.001 to 10, or two as LOW..HIGH, in plain decimal";
inline constexpr std::string_view kEslHelp = "C1's series inductance in nH (default 15)";
inline constexpr std::string_view kEslAccepts = "an inductance of 0 to 1000, in plain decimal";
inline constexpr std::string_view kCompensationHelp =
    "the capacitor at IC1's compensation pins in nF (default 0:\nthe pins open, as drawn)";
inline constexpr std::string_view kCompensationAccepts =
    "a capacitance of 0 to 100000, in plain decimal";

inline bool within(std::string_view text, double low, double high, double& into) {
    auto number = plainDecimal(text);
    if (!number || *number < low || *number > high) return false;
    into = *number;
    return true;
}

template <typename Settings>
bool takeEsr(Settings& s, std::string_view text) {
    const std::size_t dots = text.find("..");
    double low = 0, high = 0;
    if (dots == std::string_view::npos) {
        if (!within(text, 0.001, 10, low)) return false;
        high = low;
    } else if (!within(text.substr(0, dots), 0.001, 10, low) ||
               !within(text.substr(dots + 2), 0.001, 10, high) || high < low) {
        return false;
    }
    s.parts.c1EsrLow = low;
    s.parts.c1EsrHigh = high;
    return true;
}

template <typename Settings>
bool takeEsl(Settings& s, std::string_view text) {
    double nh = 0;
    if (!within(text, 0, 1000, nh)) return false;
    s.parts.c1Esl = nh * 1e-9;
    return true;
}

template <typename Settings>
bool takeCompensation(Settings& s, std::string_view text) {
    double nf = 0;
    if (!within(text, 0, 100000, nf)) return false;
    s.parts.compensation = nf * 1e-9;
    return true;
}

}  // namespace circuitoption

}  // namespace trevant

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/option_table.h"
#include "app/plain_number.h"
#include "review/review_assumptions.h"

namespace trevant {

// The review's assumptions as options of any command whose settings hold `assumptions`:
// what each accepts, and the steps that store them.
namespace reviewoption {

inline constexpr std::string_view kAmbientHelp =
    "the air around the regulator, degrees C (default 40)";
inline constexpr std::string_view kAmbientAccepts = "a temperature of -55 to 125, in plain decimal";
inline constexpr std::string_view kTjMaxHelp =
    "the junction temperature no transistor may pass, degrees C\n(default 150)";
inline constexpr std::string_view kTjMaxAccepts = "a temperature of 25 to 200, in plain decimal";
inline constexpr std::string_view kCaseToSinkHelp =
    "the thermal resistance from Q1's case to its heatsink, degrees C\nper W (default 0.3)";
inline constexpr std::string_view kCaseToSinkAccepts =
    "a thermal resistance of 0 to 10, in plain decimal";

// --vin-max: above 0 here, and at least each design's lowest input once that is known
// (vinMaxRefusal); at most 100 V, well past any part's rating (Q1's 60 V), where the
// simulation still ends within seconds.
inline constexpr double kHighestVinMax = 100;
inline constexpr std::string_view kVinMaxAccepts =
    "a voltage above 0 and at most 100, in plain decimal";

// A number in plain decimal within [low, high], stored as the review's double.
inline bool takeNumber(std::string_view text, double low, double high, double& into) {
    auto number = plainDecimalWithin(text, low, high);
    if (!number) return false;
    into = *number;
    return true;
}

template <typename Settings>
bool takeAmbient(Settings& s, std::string_view text) {
    return takeNumber(text, -55, 125, s.assumptions.ambient);
}

template <typename Settings>
bool takeTjMax(Settings& s, std::string_view text) {
    return takeNumber(text, 25, 200, s.assumptions.tjMax);
}

template <typename Settings>
bool takeCaseToSink(Settings& s, std::string_view text) {
    return takeNumber(text, 0, 10, s.assumptions.caseToSink);
}

}  // namespace reviewoption

// Whether --vin-max (`highest`, volts) lies at or above `design`'s lowest input, below
// which the design's figures would be those of a regulator that does not regulate.
inline std::optional<std::string> vinMaxRefusal(float highest, float lowestInput) {
    if (highest >= lowestInput) return std::nullopt;
    return "--vin-max must be at least the design's lowest input, " +
           std::to_string(static_cast<int>(lowestInput)) + " V";
}

// Whether the review's assumptions hold together: a junction limit above the ambient.
// On a refusal returns the one line that says why.
inline std::optional<std::string> assumptionsRefusal(const ReviewAssumptions& a) {
    if (a.tjMax <= a.ambient) {
        return "--tj-max must be above --ambient: no junction can stay below the air around it";
    }
    return std::nullopt;
}

}  // namespace trevant

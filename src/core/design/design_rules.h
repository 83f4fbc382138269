#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace trevant {

// The rules of a design, each in one place: the dialogue, the commands, the review and the
// results all ask here. Every expression keeps the single/double form the calculation has
// always had, so the figures stay the same bit for bit.

// Which regulator the menu chose; none before the components are computed.
enum class Polarity { None, Positive, Negative };

// The menu's choice as the polarity: 1 positive, 2 negative, anything else none.
inline Polarity polarityOfMenuChoice(double menuChoiceValue) {
    if (menuChoiceValue == 1) return Polarity::Positive;
    if (menuChoiceValue == 2) return Polarity::Negative;
    return Polarity::None;
}

// The polarity in words, as the commands take it and their outputs write it ("" for none).
inline constexpr std::string_view polarityWord(Polarity polarity) {
    return polarity == Polarity::Positive   ? "positive"
           : polarity == Polarity::Negative ? "negative"
                                            : "";
}

// The polarity a word names: "positive" or "negative"; nothing for any other.
inline constexpr std::optional<Polarity> polarityOfWord(std::string_view word) {
    if (word == polarityWord(Polarity::Positive)) return Polarity::Positive;
    if (word == polarityWord(Polarity::Negative)) return Polarity::Negative;
    return std::nullopt;
}

// The polarity as the design record holds it: "P", "N", or "" for none.
inline constexpr std::string_view polarityLetter(Polarity polarity) {
    return polarity == Polarity::Positive ? "P" : polarity == Polarity::Negative ? "N" : "";
}

// The record's back-to-menu flag as the record writes it: "TRUE" once raised, else "".
inline constexpr std::string_view backToMenuText(bool raised) {
    return raised ? "TRUE" : "";
}

// The output voltage accepted, in magnitude (either sign), volts.
inline constexpr float kLowestOutputVolts = 5.0f;
inline constexpr float kHighestOutputVolts = 19.0f;

inline bool voltageFits(float volts) {
    return std::fabs(volts) >= kLowestOutputVolts && std::fabs(volts) <= kHighestOutputVolts;
}

// The load current a regulator of this polarity carries at most, in amperes (none: the
// positive circuit's).
inline constexpr float currentCeiling(Polarity polarity) {
    return polarity == Polarity::Negative ? 10.0f : 15.0f;
}

// A load current above nothing and at most the polarity's ceiling.
inline constexpr bool currentFits(float amps, Polarity polarity) {
    return amps > 0.0f && amps <= currentCeiling(polarity);
}

// The resistor tolerance a typed answer stands for: 5 and 10 as typed, every other
// answer (1, 2, 7, blank) 1 %.
inline constexpr float resistorTolerancePercent(float typed) {
    return typed == 5 || typed == 10 ? typed : 1;
}

// That tolerance as a fraction, in the form the review's corners have always taken it:
// 5 and 10 divided in single precision, 1 % the double 0.01.
inline constexpr double resistorToleranceFraction(float typed) {
    return typed == 5 || typed == 10 ? double(typed / 100) : 0.01;
}

// The design voltage V: the magnitude of the typed voltage made whole to the nearest,
// halves to even (the default rounding).
inline float designVoltage(float outputVoltage) {
    return std::nearbyint(std::fabs(outputVoltage));
}

// The output the op-amp holds with the zener at `vz` and the wiper a fraction `wiper` of
// R4 up from its end towards R3 (a magnitude). The positive circuit holds the wiper at the
// zener voltage above common, so `vz` lies across R3 and R4's part below the wiper; the
// negative circuit holds it at the zener voltage from the output, across R2 and R4's part
// above the wiper.
inline double dividerOutput(Polarity polarity, double vz, double r2, double r3, double r4,
                            double wiper) {
    const double across = polarity == Polarity::Negative ? r2 + (1 - wiper) * r4 : r3 + wiper * r4;
    return vz * (r2 + r3 + r4) / across;
}

// The highest input voltage (magnitude) the review, the netlist and the simulation assume
// unless told otherwise, volts.
inline constexpr float kDefaultHighestInput = 22;

}  // namespace trevant

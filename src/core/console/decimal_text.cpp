#include "console/decimal_text.h"

#include <version>

#if defined(__cpp_lib_to_chars)
#include <array>
#include <charconv>
#endif

namespace trevant {

#if defined(__cpp_lib_to_chars)

namespace {

// Large enough for any double with the 120 digits after the point that the number format
// asks for, and its exponent.
constexpr std::size_t kTextCapacity = 400;

std::chars_format charsFormat(ShortestForm form) {
    switch (form) {
        case ShortestForm::Fixed:
            return std::chars_format::fixed;
        case ShortestForm::Scientific:
            return std::chars_format::scientific;
        case ShortestForm::Either:
            break;
    }
    return std::chars_format::general;
}

template <typename T>
std::string shortest(T value, ShortestForm form) {
    std::array<char, kTextCapacity> buffer{};
    const auto result =
        form == ShortestForm::Either
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, charsFormat(form));
    return std::string(buffer.data(), result.ptr);
}

std::string toChars(double value, std::chars_format format, int precision) {
    std::array<char, kTextCapacity> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string scientificText(double value, int precision) {
    return toChars(value, std::chars_format::scientific, precision);
}

std::string generalText(double value, int precision) {
    return toChars(value, std::chars_format::general, precision);
}

std::string fixedText(double value, int places) {
    return toChars(value, std::chars_format::fixed, places);
}

std::string shortestText(double value, ShortestForm form) {
    return shortest(value, form);
}

std::string shortestText(float value, ShortestForm form) {
    return shortest(value, form);
}

std::optional<double> readNumber(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) return std::nullopt;
    return value;
}

#else

std::string scientificText(double value, int precision) {
    return portable::scientificText(value, precision);
}

std::string generalText(double value, int precision) {
    return portable::generalText(value, precision);
}

std::string fixedText(double value, int places) {
    return portable::fixedText(value, places);
}

std::optional<double> parseDecimal(std::string_view text) {
    return portable::parseDecimal(text);
}

std::string shortestText(double value, ShortestForm form) {
    return portable::shortestText(value, form);
}

std::string shortestText(float value, ShortestForm form) {
    return portable::shortestText(value, form);
}

std::optional<double> readNumber(std::string_view text) {
    return portable::readNumber(text);
}

#endif

}  // namespace trevant

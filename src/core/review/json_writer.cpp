#include "review/json_writer.h"

#include <cmath>

#include "console/decimal_text.h"

namespace trevant {

namespace {

// Plain decimals between these, exponent form outside: a resistance of 10 MΩ stays
// 10000000 rather than 1e+07, and no number runs to dozens of zeros.
constexpr double kFixedBelow = 1e16;
constexpr double kFixedFrom = 1e-6;

template <typename T>
std::string numberText(T number) {
    if (!std::isfinite(number)) return "null";
    if (number == 0) return "0";  // -0 too: readers differ on what "-0" is
    const double magnitude = std::fabs(static_cast<double>(number));
    return shortestText(number, magnitude >= kFixedFrom && magnitude < kFixedBelow
                                    ? ShortestForm::Fixed
                                    : ShortestForm::Scientific);
}

void appendEscape(std::string& out, unsigned char byte) {
    static const char* hex = "0123456789abcdef";
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        default:
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
    }
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '"' || byte == '\\') {
            appendEscape(out, byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonNumber(float number) {
    return numberText(number);
}

std::string jsonNumber(double number) {
    return numberText(number);
}

JsonWriter& JsonWriter::beginObject() {
    return open('{');
}

JsonWriter& JsonWriter::endObject() {
    return close('}');
}

JsonWriter& JsonWriter::beginArray() {
    return open('[');
}

JsonWriter& JsonWriter::endArray() {
    return close(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += jsonString(name);
    out_ += indent_ > 0 ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    beforeValue();
    out_ += jsonNumber(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    beforeValue();
    out_ += jsonNumber(number);
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::open(char bracket) {
    beforeValue();
    out_ += bracket;
    first_.push_back(true);
    return *this;
}

// An empty object or array stays as {} or [].
JsonWriter& JsonWriter::close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) newLine();
    out_ += bracket;
    return *this;
}

// A value after its key follows on the same line; any other starts the next member or
// element, after a comma unless it is the first.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    newLine();
}

void JsonWriter::newLine() {
    if (indent_ <= 0) return;
    out_ += '\n';
    out_.append(first_.size() * static_cast<std::size_t>(indent_), ' ');
}

}  // namespace trevant

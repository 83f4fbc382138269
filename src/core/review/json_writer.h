#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trevant {

// A JSON text built in order: keys come out in the order they are written, so a document
// always reads the same. Texts are UTF-8 and escaped as JSON requires; numbers are written
// in the shortest decimal that reads back as the same value (a float as the same float).
// With an indent, every member and element starts a line of its own.
class JsonWriter {
public:
    explicit JsonWriter(int indent = 0) : indent_(indent) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next member of the object being written.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& value(int number);
    JsonWriter& value(bool flag);
    JsonWriter& null();

    // key(name) then value(v).
    template <typename T>
    JsonWriter& member(std::string_view name, const T& v) {
        return key(name).value(v);
    }

    const std::string& text() const { return out_; }

private:
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    void beforeValue();
    void newLine();

    int indent_;
    std::string out_;
    std::vector<bool> first_;  // per open bracket: nothing written in it yet
    bool afterKey_ = false;
};

// `text` as a JSON string, quotes included.
std::string jsonString(std::string_view text);
// A number as JSON writes it: the shortest form that reads back as the same value, plain
// decimals for the sizes a design has; null for an infinity or a NaN, which JSON lacks.
std::string jsonNumber(float number);
std::string jsonNumber(double number);

}  // namespace trevant

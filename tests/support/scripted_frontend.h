#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontend.h"

namespace trevant::testing {

// A front end for tests: keys come from a script, presents and bells are counted.
// When the script runs dry it answers EndOfInput, as a closed stdin would.
class ScriptedFrontend : public Frontend {
public:
    ScriptedFrontend() = default;
    explicit ScriptedFrontend(std::string_view typed) { type(typed); }

    // Plain characters as typed; '\r' and '\n' are Enter.
    ScriptedFrontend& type(std::string_view typed) {
        for (char c : typed) {
            if (c == '\r' || c == '\n') {
                keys.push_back(Key::of(KeyType::Enter));
            } else {
                keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
            }
        }
        return *this;
    }
    ScriptedFrontend& press(KeyType t) {
        keys.push_back(Key::of(t));
        return *this;
    }

    void present(const Screen&) override { ++presents; }
    Key nextKey() override {
        if (keys.empty()) return Key::of(KeyType::EndOfInput);
        Key k = keys.front();
        keys.pop_front();
        return k;
    }
    void bell() override { ++bells; }

    std::deque<Key> keys;
    int presents = 0;
    int bells = 0;
};

// Row `row` (1-based) of the screen's text grid as 80 raw code-page-437 bytes.
inline std::string rowText(const Screen& s, int row) {
    std::string out;
    for (int c = 1; c <= Screen::kCols; ++c) out.push_back(static_cast<char>(s.cell(row, c).ch));
    return out;
}

// Row `row` as 80 attribute pairs "BF" (background 0-7, foreground 0-F), as in .attr files.
inline std::string rowAttr(const Screen& s, int row) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int c = 1; c <= Screen::kCols; ++c) {
        out.push_back(hex[s.cell(row, c).bg & 7]);
        out.push_back(hex[s.cell(row, c).fg & 15]);
    }
    return out;
}

}  // namespace trevant::testing

#pragma once

#include <cstdint>

namespace trevant {

// One keystroke as the console model sees it. Front ends translate whatever their
// platform delivers into these; the line editor never sees raw bytes.
enum class KeyType {
    Character,  // a printable character; `ch` holds its code-page-437 byte
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Insert,
    Escape,
    Break,       // Ctrl+Break (Ctrl+C, SIGINT, a closed window)
    EndOfInput,  // the key source is exhausted or gone (headless EOF, terminal hung up)
};

struct Key {
    KeyType type = KeyType::EndOfInput;
    std::uint8_t ch = 0;

    static Key character(std::uint8_t c) { return Key{KeyType::Character, c}; }
    static Key of(KeyType t) { return Key{t, 0}; }
    friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace trevant

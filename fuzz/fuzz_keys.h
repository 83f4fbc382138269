#pragma once

#include <cstdint>

#include "console/key.h"

namespace trevant::fuzzing {

// One key per input byte, so every key type is a byte away: below a blank the byte picks
// a key type, from the blank on it is that character (code page 437 above 0x7F).
inline Key keyOfByte(std::uint8_t byte) {
    if (byte >= 0x20) return Key::character(byte);
    auto type = static_cast<KeyType>(byte % (static_cast<int>(KeyType::EndOfInput) + 1));
    return type == KeyType::Character ? Key::character('7') : Key::of(type);
}

}  // namespace trevant::fuzzing

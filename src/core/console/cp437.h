#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trevant {

// Code page 437 <-> Unicode. 0 and 255 (which show as blanks) map to U+0020 for display.
char32_t cp437ToUnicode(std::uint8_t code);
// The code-page-437 byte for a Unicode character, if it has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t cp);
// UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t cp);
// A code-page-437 string as UTF-8.
std::string cp437ToUtf8(const std::string& text);

}  // namespace trevant

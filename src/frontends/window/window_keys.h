#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace trevant {

// The editing key a key press stands for; nothing for keys that type text (those arrive
// as text input) and for keys the console does not use.
std::optional<Key> keyForKeyDown(SDL_Keycode sym, std::uint16_t mod);

// The characters of one text-input event as code-page-437 keys. Characters the code page
// lacks, control characters and malformed UTF-8 are dropped: the PC keyboard could not
// have typed them.
std::vector<Key> keysForText(std::string_view utf8);

// The code points of a UTF-8 text; a malformed sequence is skipped byte by byte.
std::vector<char32_t> decodeUtf8(std::string_view utf8);

}  // namespace trevant

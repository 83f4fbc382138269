#pragma once

#include <optional>

#include "console/key.h"

namespace trevant {

// The page hands keys over as numbers: a character as its Unicode code point, an editing
// key as one of the negative codes below (page.js uses the same table), and kNoKey when
// none is waiting.
inline constexpr int kNoKey = 0;

// The editing key a negative code stands for; nothing for an unknown code.
std::optional<Key> keyForCode(int code);

}  // namespace trevant

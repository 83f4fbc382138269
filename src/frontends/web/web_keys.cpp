#include "frontends/web/web_keys.h"

#include <array>

namespace trevant {

namespace {

// Code -1 is the first entry, -2 the second, and so on.
constexpr std::array<KeyType, 10> kEditingKeys = {
    KeyType::Enter, KeyType::Backspace, KeyType::Delete, KeyType::Left,   KeyType::Right,
    KeyType::Home,  KeyType::End,       KeyType::Insert, KeyType::Escape, KeyType::Break,
};

}  // namespace

std::optional<Key> keyForCode(int code) {
    const int index = -code - 1;
    if (index < 0 || index >= static_cast<int>(kEditingKeys.size())) return std::nullopt;
    return Key::of(kEditingKeys[static_cast<std::size_t>(index)]);
}

}  // namespace trevant

#include "frontends/window/window_keys.h"

#include <SDL_keyboard.h>

#include "console/cp437.h"

namespace trevant {

namespace {

// With Num Lock off the keypad is a second set of cursor keys, as on the PC.
std::optional<KeyType> keypadNavigation(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_KP_4:
            return KeyType::Left;
        case SDLK_KP_6:
            return KeyType::Right;
        case SDLK_KP_7:
            return KeyType::Home;
        case SDLK_KP_1:
            return KeyType::End;
        case SDLK_KP_0:
            return KeyType::Insert;
        case SDLK_KP_PERIOD:
            return KeyType::Delete;
        default:
            return std::nullopt;
    }
}

std::optional<KeyType> editingKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyType::Enter;
        case SDLK_BACKSPACE:
            return KeyType::Backspace;
        case SDLK_DELETE:
            return KeyType::Delete;
        case SDLK_LEFT:
            return KeyType::Left;
        case SDLK_RIGHT:
            return KeyType::Right;
        case SDLK_HOME:
            return KeyType::Home;
        case SDLK_END:
            return KeyType::End;
        case SDLK_INSERT:
            return KeyType::Insert;
        case SDLK_ESCAPE:
            return KeyType::Escape;
        default:
            return std::nullopt;
    }
}

bool isBreak(SDL_Keycode sym, std::uint16_t mod) {
    if ((mod & KMOD_CTRL) == 0) return false;
    return sym == SDLK_PAUSE || sym == SDLK_c;
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::optional<char32_t> decodeOne(std::string_view s, int length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t cp = static_cast<unsigned char>(s[0]) & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (cp < kSmallest[length] || cp > 0x10FFFF || surrogate) return std::nullopt;
    return cp;
}

}  // namespace

std::optional<Key> keyForKeyDown(SDL_Keycode sym, std::uint16_t mod) {
    if (isBreak(sym, mod)) return Key::of(KeyType::Break);
    if (auto t = editingKey(sym)) return Key::of(*t);
    if ((mod & KMOD_NUM) == 0) {
        if (auto t = keypadNavigation(sym)) return Key::of(*t);
    }
    return std::nullopt;
}

std::vector<char32_t> decodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        int length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        if (auto cp = decodeOne(utf8.substr(i, length), length)) {
            out.push_back(*cp);
            i += length;
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<Key> keysForText(std::string_view utf8) {
    std::vector<Key> keys;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (auto code = unicodeToCp437(cp)) keys.push_back(Key::character(*code));
    }
    return keys;
}

}  // namespace trevant

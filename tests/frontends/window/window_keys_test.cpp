#include "frontends/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace trevant {
namespace {

struct KeyDownCase {
    const char* name;
    SDL_Keycode sym;
    std::uint16_t mod;
    std::optional<Key> expected;
};

class KeyDown : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDown, Translates) {
    const auto& c = GetParam();
    EXPECT_EQ(keyForKeyDown(c.sym, c.mod), c.expected);
}

constexpr std::uint16_t kNone = KMOD_NONE;
constexpr std::uint16_t kNum = KMOD_NUM;
const Key kBreak = Key::of(KeyType::Break);

INSTANTIATE_TEST_SUITE_P(
    WindowKeys, KeyDown,
    ::testing::Values(KeyDownCase{"Return", SDLK_RETURN, kNone, Key::of(KeyType::Enter)},
                      KeyDownCase{"KeypadEnter", SDLK_KP_ENTER, kNum, Key::of(KeyType::Enter)},
                      KeyDownCase{"Backspace", SDLK_BACKSPACE, kNone, Key::of(KeyType::Backspace)},
                      KeyDownCase{"Delete", SDLK_DELETE, kNone, Key::of(KeyType::Delete)},
                      KeyDownCase{"Left", SDLK_LEFT, kNone, Key::of(KeyType::Left)},
                      KeyDownCase{"Right", SDLK_RIGHT, KMOD_LSHIFT, Key::of(KeyType::Right)},
                      KeyDownCase{"Home", SDLK_HOME, kNone, Key::of(KeyType::Home)},
                      KeyDownCase{"End", SDLK_END, kNone, Key::of(KeyType::End)},
                      KeyDownCase{"Insert", SDLK_INSERT, kNone, Key::of(KeyType::Insert)},
                      KeyDownCase{"Escape", SDLK_ESCAPE, kNone, Key::of(KeyType::Escape)},
                      KeyDownCase{"CtrlBreak", SDLK_PAUSE, KMOD_LCTRL, kBreak},
                      KeyDownCase{"RightCtrlC", SDLK_c, KMOD_RCTRL, kBreak},
                      KeyDownCase{"CtrlCWithNumLock", SDLK_c, KMOD_LCTRL | kNum, kBreak},
                      // Pause alone pauses a PC; it does not break.
                      KeyDownCase{"PauseAlone", SDLK_PAUSE, kNone, std::nullopt},
                      // Typing keys come as text input; their key press must not type twice.
                      KeyDownCase{"PlainC", SDLK_c, kNone, std::nullopt},
                      KeyDownCase{"Digit", SDLK_1, kNone, std::nullopt},
                      KeyDownCase{"Space", SDLK_SPACE, kNone, std::nullopt},
                      KeyDownCase{"Function", SDLK_F1, kNone, std::nullopt},
                      // The keypad moves the cursor with Num Lock off and types digits with it on.
                      KeyDownCase{"Keypad4NoNum", SDLK_KP_4, kNone, Key::of(KeyType::Left)},
                      KeyDownCase{"Keypad6NoNum", SDLK_KP_6, kNone, Key::of(KeyType::Right)},
                      KeyDownCase{"Keypad7NoNum", SDLK_KP_7, kNone, Key::of(KeyType::Home)},
                      KeyDownCase{"Keypad1NoNum", SDLK_KP_1, kNone, Key::of(KeyType::End)},
                      KeyDownCase{"Keypad0NoNum", SDLK_KP_0, kNone, Key::of(KeyType::Insert)},
                      KeyDownCase{"KeypadPointNoNum", SDLK_KP_PERIOD, kNone,
                                  Key::of(KeyType::Delete)},
                      KeyDownCase{"Keypad4Num", SDLK_KP_4, kNum, std::nullopt},
                      KeyDownCase{"KeypadPointNum", SDLK_KP_PERIOD, kNum, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<Key> chars(std::initializer_list<int> codes) {
    std::vector<Key> out;
    for (int c : codes) out.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return out;
}

TEST(WindowText, AsciiTypesAsItself) {
    EXPECT_EQ(keysForText("1 a,\"Z"), chars({'1', ' ', 'a', ',', '"', 'Z'}));
}

TEST(WindowText, NonAsciiBecomesCodePage437) {
    // é, Ω (Greek) and Ω (the ohm sign) and the box corner ╔.
    EXPECT_EQ(keysForText("\xC3\xA9\xCE\xA9\xE2\x84\xA6\xE2\x95\x94"), chars({130, 234, 234, 201}));
}

TEST(WindowText, CharactersOutsideTheCodePageAreDropped) {
    // € and an emoji cannot be typed on the PC; the characters around them still count.
    EXPECT_EQ(keysForText("a\xE2\x82\xAC"
                          "b\xF0\x9F\x98\x80"
                          "c"),
              chars({'a', 'b', 'c'}));
}

TEST(WindowText, ControlCharactersAreDropped) {
    EXPECT_EQ(keysForText("\x03\r\x7F\t"), chars({}));
}

TEST(WindowText, MalformedUtf8IsSkippedByteByByte) {
    // A lone continuation byte, an overlong '/', a truncated sequence, a surrogate.
    EXPECT_EQ(decodeUtf8("a\x80"
                         "b\xC0\xAF"
                         "c\xE2\x82"),
              (std::vector<char32_t>{'a', 'b', 'c'}));
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"
                         "d"),
              (std::vector<char32_t>{'d'}));
    EXPECT_EQ(decodeUtf8("\xF4\x8F\xBF\xBF"), (std::vector<char32_t>{0x10FFFF}));
    EXPECT_EQ(decodeUtf8("\xF4\x90\x80\x80"), (std::vector<char32_t>{}));
}

}  // namespace
}  // namespace trevant

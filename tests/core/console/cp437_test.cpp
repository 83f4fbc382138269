#include "console/cp437.h"

#include <gtest/gtest.h>

namespace trevant {
namespace {

TEST(Cp437, FrameCharactersAndOhmSign) {
    struct Case {
        std::uint8_t code;
        const char* utf8;
    };
    for (const Case& c :
         {Case{201, "╔"}, Case{205, "═"}, Case{187, "╗"}, Case{186, "║"}, Case{200, "╚"},
          Case{188, "╝"}, Case{234, "Ω"}, Case{'A', "A"}, Case{0, " "}, Case{255, " "}}) {
        EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
    }
}

TEST(Cp437, EveryDisplayedCharacterMapsBack) {
    for (int code = 33; code < 255; ++code) {
        if (code == 127) continue;  // DEL shows a house but is typed as a key
        auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
    EXPECT_EQ(unicodeToCp437(U'\u2126'), 234);  // OHM SIGN
    EXPECT_FALSE(unicodeToCp437(U'\u4E2D').has_value());
}

}  // namespace
}  // namespace trevant

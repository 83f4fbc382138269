#include "console/frontends/terminal_caps.h"

#include <array>
#include <string_view>

namespace trevant {

ColorDepth colorDepthFrom(const char* colorterm, const char* term) {
    std::string_view ct = colorterm ? colorterm : "";
    if (ct == "truecolor" || ct == "24bit") return ColorDepth::TrueColor;
    std::string_view t = term ? term : "";
    if (t.find("256color") != std::string_view::npos) return ColorDepth::Xterm256;
    return ColorDepth::Ansi16;
}

bool erasesInBackgroundColor(const char* term) {
    // screen and tmux are left out: their terminfo entries lack bce.
    static constexpr std::array<std::string_view, 3> kFamilies = {"xterm", "rxvt", "linux"};
    std::string_view t = term ? term : "";
    for (std::string_view family : kFamilies) {
        if (t.substr(0, family.size()) == family) return true;
    }
    return false;
}

}  // namespace trevant

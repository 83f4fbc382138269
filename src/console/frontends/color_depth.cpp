#include "console/frontends/color_depth.h"

#include <string_view>

namespace trevant {

ColorDepth colorDepthFrom(const char* colorterm, const char* term) {
    std::string_view ct = colorterm ? colorterm : "";
    if (ct == "truecolor" || ct == "24bit") return ColorDepth::TrueColor;
    std::string_view t = term ? term : "";
    if (t.find("256color") != std::string_view::npos) return ColorDepth::Xterm256;
    return ColorDepth::Ansi16;
}

}  // namespace trevant

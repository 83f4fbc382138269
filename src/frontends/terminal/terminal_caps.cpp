#include "frontends/terminal/terminal_caps.h"

#include <array>
#include <cstdlib>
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

namespace {

std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// tmux or screen between the program and the terminal.
bool multiplexed(const TerminalEnvironment& env) {
    return !env.tmux.empty() || startsWith(env.term, "screen") || startsWith(env.term, "tmux");
}

}  // namespace

TerminalEnvironment TerminalEnvironment::current() {
    return {environmentVariable("TERM"), environmentVariable("TERM_PROGRAM"),
            environmentVariable("KITTY_WINDOW_ID"), environmentVariable("TMUX")};
}

std::string graphicsQueriesFor(const TerminalEnvironment& env) {
    if (startsWith(env.term, "linux")) return "";
    std::string queries;
    if (!multiplexed(env)) queries += kittyGraphicsQuery();
    queries += deviceAttributesQuery();
    return queries;
}

TerminalGraphics graphicsFor(const TerminalReplies& replies, const TerminalEnvironment& env) {
    if (replies.kittyGraphics) return TerminalGraphics::Kitty;
    if (replies.sixel) return TerminalGraphics::Sixel;
    if (replies.deviceAttributes) return TerminalGraphics::Cells;
    if (multiplexed(env)) return TerminalGraphics::Cells;
    if (!env.kittyWindowId.empty() || env.term == "xterm-kitty" || env.term == "xterm-ghostty" ||
        env.termProgram == "ghostty") {
        return TerminalGraphics::Kitty;
    }
    if (env.termProgram == "WezTerm") return TerminalGraphics::Sixel;
    return TerminalGraphics::Cells;
}

}  // namespace trevant

#include "frontends/terminal/terminal_input.h"

#include <algorithm>
#include <string>

namespace trevant {

void TerminalInput::feed(std::string_view bytes, Clock::time_point now) {
    if (bytes.empty()) return;
    lastByte_ = now;
    std::string keys;
    replies_.feed(bytes, keys);
    decoder_.feed(keys);
}

bool TerminalInput::answersAwaited() const {
    return askedAt_ && !replies_.replies().deviceAttributes;
}

std::optional<TerminalInput::Clock::time_point> TerminalInput::deadline() const {
    if (!replies_.pending() && !decoder_.pending()) return std::nullopt;
    Clock::time_point pause = lastByte_ + kKeyPause;
    // Only the filter holds what may be an answer; the decoder holds keys only.
    if (replies_.pending() && answersAwaited()) return std::max(pause, *askedAt_ + kAnswerPatience);
    return pause;
}

void TerminalInput::expire(Clock::time_point now) {
    std::optional<Clock::time_point> due = deadline();
    if (due && now >= *due) end();
}

void TerminalInput::end() {
    std::string keys;
    replies_.flush(keys);
    decoder_.feed(keys);
    decoder_.flush();
}

}  // namespace trevant

#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/key_decoder.h"
#include "frontends/terminal/terminal_replies.h"

namespace trevant {

// Everything the terminal sends passes here, and only here, which decides what each byte
// is: part of the terminal's answer to a question (taken out, never a key), part of a key's
// escape sequence, or a key of its own. Bytes that may begin either are held back, and this
// alone decides for how long: 50 ms after the last byte, as a lone ESC is the Esc key; but
// while the terminal's answers are awaited, what may be an answer waits for its rest as
// long as they are awaited, since a terminal's answer can reach us in pieces (a remote
// terminal's, say) and must not leak in as typed keys. Pure: the caller reads the bytes and
// tells the time.
class TerminalInput {
public:
    using Clock = std::chrono::steady_clock;

    // How long a lone ESC (or the start of a sequence) waits for more bytes.
    static constexpr std::chrono::milliseconds kKeyPause{50};
    // How long after the questions an answer begun is still waited for, piece by piece.
    static constexpr std::chrono::milliseconds kAnswerPatience{1000};

    // The questions went out at `at`: answers are awaited until the device attributes,
    // which come last, have arrived, or kAnswerPatience has passed.
    void askedAt(Clock::time_point at) { askedAt_ = at; }

    // Bytes as read at `now`.
    void feed(std::string_view bytes, Clock::time_point now);
    // The oldest key not yet taken, if any.
    std::optional<Key> next() { return decoder_.next(); }

    // When the bytes held back are to be taken as they stand; none while nothing is held.
    std::optional<Clock::time_point> deadline() const;
    // Takes what is held as it stands when its deadline has passed by `now`.
    void expire(Clock::time_point now);
    // No more bytes can come: whatever is held is taken as it stands.
    void end();

    const TerminalReplies& replies() const { return replies_.replies(); }

private:
    bool answersAwaited() const;

    TerminalReplyFilter replies_;
    KeyDecoder decoder_;
    std::optional<Clock::time_point> askedAt_;
    Clock::time_point lastByte_{};
};

}  // namespace trevant

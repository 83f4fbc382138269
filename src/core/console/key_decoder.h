#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace trevant {

// Turns the bytes a VT100/xterm terminal sends into keys, so nothing past the front end
// ever sees raw bytes. Incremental: bytes may arrive split anywhere, even inside an escape
// sequence or a UTF-8 character. Anything it cannot make sense of (invalid UTF-8, control
// bytes without a meaning here, unknown or over-long escape sequences) is dropped; no
// input can make it hold more than a few bytes of state.
//
//   printable ASCII        the character          CR, LF, CR LF   Enter
//   DEL, BS                Backspace              0x03            Break
//   ESC [ D / ESC [ C      Left / Right           ESC [ 3 ~       Delete
//   ESC [ H, ESC [ 1 ~, ESC O H   Home            ESC [ 2 ~       Insert
//   ESC [ F, ESC [ 4 ~, ESC O F   End             lone ESC        Escape
//   UTF-8 character        its code-page-437 byte, if it has one
class KeyDecoder {
public:
    void feed(std::uint8_t byte);
    void feed(std::string_view bytes);

    // The oldest decoded key not yet taken, if any.
    std::optional<Key> next();

    // True while bytes are held back waiting for the rest of an escape sequence or a
    // UTF-8 character. A caller reading a live terminal waits a short while for more
    // bytes and then calls flush(), since a lone ESC looks like the start of a sequence.
    bool pending() const { return state_ != State::Ground; }

    // No more bytes are coming (a timeout, or the end of input): a lone ESC becomes
    // Escape; an unfinished sequence or character is dropped.
    void flush();

private:
    enum class State { Ground, Escape, Sequence, Utf8 };

    void ground(std::uint8_t byte);
    void escape(std::uint8_t byte);
    void sequence(std::uint8_t byte);
    void utf8(std::uint8_t byte);
    void startUtf8(std::uint8_t lead);
    void finishSequence(std::uint8_t final);
    void emit(Key key) { keys_.push_back(key); }

    // Longest parameter part kept; longer sequences are read to their end and dropped.
    static constexpr std::size_t kMaxParams = 8;

    State state_ = State::Ground;
    bool afterCr_ = false;  // an LF straight after a CR is the same Enter
    // Escape sequence in progress: its introducer ('[' or 'O') and parameter bytes.
    char introducer_ = 0;
    char params_[kMaxParams] = {};
    std::size_t paramCount_ = 0;
    bool overlong_ = false;
    // UTF-8 character in progress.
    char32_t codePoint_ = 0;
    int continuationsLeft_ = 0;
    std::uint8_t lowest_ = 0x80;   // allowed range of the next continuation byte, which
    std::uint8_t highest_ = 0xBF;  // rules out over-long forms and surrogates
    std::deque<Key> keys_;
};

// Every key in `bytes`, as if the input ended after them.
std::vector<Key> decodeKeys(std::string_view bytes);

}  // namespace trevant

#include "console/key_decoder.h"

#include "console/cp437.h"

namespace trevant {

namespace {

constexpr std::uint8_t kEsc = 0x1B;

bool isPrintableAscii(std::uint8_t b) {
    return b >= 0x20 && b <= 0x7E;
}
// Parameter and intermediate bytes of an escape sequence, and its final byte.
bool isSequenceMiddle(std::uint8_t b) {
    return b >= 0x20 && b <= 0x3F;
}
bool isSequenceFinal(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}

std::optional<KeyType> csiKey(std::string_view params, char final) {
    if (params.empty()) {
        switch (final) {
            case 'D':
                return KeyType::Left;
            case 'C':
                return KeyType::Right;
            case 'H':
                return KeyType::Home;
            case 'F':
                return KeyType::End;
            default:
                return std::nullopt;
        }
    }
    if (final != '~') return std::nullopt;
    if (params == "1") return KeyType::Home;
    if (params == "2") return KeyType::Insert;
    if (params == "3") return KeyType::Delete;
    if (params == "4") return KeyType::End;
    return std::nullopt;
}

std::optional<KeyType> ss3Key(std::string_view params, char final) {
    if (!params.empty()) return std::nullopt;
    if (final == 'H') return KeyType::Home;
    if (final == 'F') return KeyType::End;
    // Terminals in application-cursor mode send the arrows this way.
    if (final == 'C') return KeyType::Right;
    if (final == 'D') return KeyType::Left;
    return std::nullopt;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t byte) {
    switch (state_) {
        case State::Ground:
            ground(byte);
            break;
        case State::Escape:
            escape(byte);
            break;
        case State::Sequence:
            sequence(byte);
            break;
        case State::Utf8:
            utf8(byte);
            break;
    }
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::flush() {
    if (state_ == State::Escape) emit(Key::of(KeyType::Escape));
    state_ = State::Ground;
}

void KeyDecoder::ground(std::uint8_t byte) {
    bool lfOfCrLf = afterCr_ && byte == '\n';
    afterCr_ = byte == '\r';
    if (lfOfCrLf) return;
    if (isPrintableAscii(byte)) {
        emit(Key::character(byte));
    } else if (byte == '\r' || byte == '\n') {
        emit(Key::of(KeyType::Enter));
    } else if (byte == 0x7F || byte == 0x08) {
        emit(Key::of(KeyType::Backspace));
    } else if (byte == 0x03) {
        emit(Key::of(KeyType::Break));
    } else if (byte == kEsc) {
        state_ = State::Escape;
    } else if (byte >= 0x80) {
        startUtf8(byte);
    }
    // Any other control byte means nothing to the console and is dropped.
}

void KeyDecoder::escape(std::uint8_t byte) {
    if (byte == '[' || byte == 'O') {
        state_ = State::Sequence;
        introducer_ = static_cast<char>(byte);
        paramCount_ = 0;
        overlong_ = false;
        return;
    }
    // ESC followed by anything else is the Esc key, and the byte stands on its own.
    emit(Key::of(KeyType::Escape));
    state_ = State::Ground;
    ground(byte);
}

void KeyDecoder::sequence(std::uint8_t byte) {
    if (isSequenceMiddle(byte)) {
        if (paramCount_ < kMaxParams) {
            params_[paramCount_++] = static_cast<char>(byte);
        } else {
            overlong_ = true;
        }
        return;
    }
    state_ = State::Ground;
    if (isSequenceFinal(byte)) {
        finishSequence(byte);
    } else {
        // A control byte or a non-ASCII byte cannot be part of a sequence: the broken
        // sequence is dropped and the byte is taken for itself (an ESC starts afresh).
        ground(byte);
    }
}

void KeyDecoder::finishSequence(std::uint8_t final) {
    if (overlong_) return;
    std::string_view params(params_, paramCount_);
    char f = static_cast<char>(final);
    std::optional<KeyType> type = introducer_ == '[' ? csiKey(params, f) : ss3Key(params, f);
    if (type) emit(Key::of(*type));
}

void KeyDecoder::startUtf8(std::uint8_t lead) {
    lowest_ = 0x80;
    highest_ = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationsLeft_ = 1;
        codePoint_ = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationsLeft_ = 2;
        codePoint_ = lead & 0x0F;
        if (lead == 0xE0) lowest_ = 0xA0;   // over-long below U+0800
        if (lead == 0xED) highest_ = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationsLeft_ = 3;
        codePoint_ = lead & 0x07;
        if (lead == 0xF0) lowest_ = 0x90;   // over-long below U+10000
        if (lead == 0xF4) highest_ = 0x8F;  // beyond U+10FFFF
    } else {
        return;  // a stray continuation byte or a lead byte no valid character uses
    }
    state_ = State::Utf8;
}

void KeyDecoder::utf8(std::uint8_t byte) {
    if (byte < lowest_ || byte > highest_) {
        state_ = State::Ground;
        ground(byte);  // the broken character is dropped; the byte starts afresh
        return;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    lowest_ = 0x80;
    highest_ = 0xBF;
    if (--continuationsLeft_ > 0) return;
    state_ = State::Ground;
    if (std::optional<std::uint8_t> code = unicodeToCp437(codePoint_)) {
        emit(Key::character(*code));
    }
}

std::vector<Key> decodeKeys(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.flush();
    std::vector<Key> keys;
    while (std::optional<Key> key = decoder.next()) keys.push_back(*key);
    return keys;
}

}  // namespace trevant

#include "frontends/terminal/terminal_replies.h"

namespace trevant {

namespace {

constexpr char kEsc = '\x1b';

// The comma-separated fields of a kitty answer's control part include `field`.
bool hasField(std::string_view control, std::string_view field) {
    while (!control.empty()) {
        std::size_t comma = control.find(',');
        if (control.substr(0, comma) == field) return true;
        if (comma == std::string_view::npos) break;
        control.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

std::string_view kittyGraphicsQuery() {
    return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
}

std::string_view deviceAttributesQuery() {
    return "\x1b[c";
}

void TerminalReplyFilter::feed(std::string_view bytes, std::string& keys) {
    for (char byte : bytes) {
        switch (state_) {
            case State::Ground:
                ground(byte, keys);
                break;
            case State::Escape:
                escape(byte, keys);
                break;
            case State::CsiStart:
                if (byte == '?') {
                    state_ = State::Report;
                    body_.clear();
                    overlong_ = intermediate_ = false;
                } else {
                    keys += "\x1b[";
                    state_ = State::Ground;
                    ground(byte, keys);
                }
                break;
            case State::Report:
                report(byte, keys);
                break;
            case State::Command:
            case State::CommandEscape:
                command(byte, keys);
                break;
        }
    }
}

void TerminalReplyFilter::ground(char byte, std::string& keys) {
    if (byte == kEsc) {
        state_ = State::Escape;
    } else {
        keys += byte;
    }
}

void TerminalReplyFilter::escape(char byte, std::string& keys) {
    if (byte == '[') {
        state_ = State::CsiStart;
    } else if (byte == '_' && !replies_.deviceAttributes) {
        // Once the fence has been answered no command can follow: this is Alt+_ typed.
        state_ = State::Command;
        body_.clear();
        overlong_ = false;
    } else if (byte == kEsc) {
        keys += kEsc;  // the first one was a key of its own; the second may begin an answer
    } else {
        keys += kEsc;
        keys += byte;
        state_ = State::Ground;
    }
}

void TerminalReplyFilter::report(char byte, std::string& keys) {
    auto b = static_cast<unsigned char>(byte);
    if (b >= 0x30 && b <= 0x3F) {
        if (body_.size() < kMaxBody) {
            body_ += byte;
        } else {
            overlong_ = true;
        }
    } else if (b >= 0x20 && b <= 0x2F) {
        intermediate_ = true;
    } else if (b >= 0x40 && b <= 0x7E) {
        finishReport(byte);
        state_ = State::Ground;
    } else {
        // No answer holds this byte: the answer so far is dropped, the byte may be a key.
        state_ = State::Ground;
        ground(byte, keys);
    }
}

void TerminalReplyFilter::command(char byte, std::string& keys) {
    if (state_ == State::CommandEscape) {
        finishCommand();
        state_ = State::Ground;
        if (byte != '\\') {
            // An ESC ends the string whatever follows it; this one may begin the next.
            state_ = State::Escape;
            escape(byte, keys);
        }
        return;
    }
    if (byte == kEsc) {
        state_ = State::CommandEscape;
    } else if (byte == '\x07') {
        finishCommand();
        state_ = State::Ground;
    } else if (static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f') {
        // No answer holds a control byte: what was held was typed, and so is this byte
        // (Enter, Backspace, Ctrl+C must never be swallowed).
        keys += "\x1b_";
        keys += body_;
        state_ = State::Ground;
        ground(byte, keys);
    } else if (body_.size() < kMaxBody) {
        body_ += byte;
    } else {
        overlong_ = true;
    }
}

void TerminalReplyFilter::finishReport(char final) {
    if (final != 'c' || intermediate_ || overlong_) return;
    replies_.deviceAttributes = true;
    std::string_view params = body_;
    while (!params.empty()) {
        std::size_t semicolon = params.find(';');
        if (params.substr(0, semicolon) == "4") replies_.sixel = true;
        if (semicolon == std::string_view::npos) break;
        params.remove_prefix(semicolon + 1);
    }
}

void TerminalReplyFilter::finishCommand() {
    if (overlong_ || !heldCommandIsKitty()) return;
    std::string_view answer = std::string_view(body_).substr(1);
    std::size_t semicolon = answer.find(';');
    if (semicolon == std::string_view::npos) return;
    std::string_view message = answer.substr(semicolon + 1);
    if (hasField(answer.substr(0, semicolon), "i=31") && message.substr(0, 2) == "OK") {
        replies_.kittyGraphics = true;
    }
}

void TerminalReplyFilter::flush(std::string& keys) {
    switch (state_) {
        case State::Ground:
        case State::Report:
            break;
        case State::Escape:
            keys += kEsc;
            break;
        case State::CsiStart:
            keys += "\x1b[";
            break;
        case State::Command:
        case State::CommandEscape:
            if (!heldCommandIsKitty()) {
                keys += "\x1b_";
                keys += body_;
                if (state_ == State::CommandEscape) keys += kEsc;
            }
            break;
    }
    state_ = State::Ground;
}

}  // namespace trevant

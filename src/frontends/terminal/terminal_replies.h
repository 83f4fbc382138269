#pragma once

#include <string>
#include <string_view>

namespace trevant {

// What the terminal answered to graphicsQueries().
struct TerminalReplies {
    bool deviceAttributes = false;  // its primary device attributes came
    bool sixel = false;             // and they name sixel graphics (attribute 4)
    bool kittyGraphics = false;     // the kitty graphics query was answered "OK"
    friend bool operator==(const TerminalReplies&, const TerminalReplies&) = default;
};

// The questions that tell which pictures the terminal can show: a kitty graphics query (a
// one-pixel image that is checked, never stored or shown), and the primary device
// attributes, asked last. Almost every terminal answers the latter, and answers in order,
// so its answer is the fence: once it has come, a kitty answer would have come before it.
std::string_view kittyGraphicsQuery();
std::string_view deviceAttributesQuery();

// Takes the terminal's answers out of what it sends, so they never reach the key decoder,
// and passes every other byte on untouched: keys typed before, between or after the
// answers all arrive. Answers are "ESC [ ? ... c" (device attributes; any other
// "ESC [ ?" report is taken out too, no key sends one) and "ESC _ ... ESC \" (application
// program commands, as kitty answers, until the device attributes have come; a control
// byte shows such a string was typed, and it is passed on). Incremental: bytes may arrive
// split anywhere; it never holds more than a short answer.
class TerminalReplyFilter {
public:
    // Appends to `keys` the bytes of `bytes` that belong to no answer.
    void feed(std::string_view bytes, std::string& keys);

    // True while bytes are held back that may begin an answer (ESC, "ESC [", "ESC _").
    bool pending() const { return state_ != State::Ground; }

    // No more bytes are coming soon, and answers arrive in one piece: bytes held back
    // that cannot yet be told from keys (ESC, "ESC [", "ESC _" and what follows it, when
    // it is no kitty answer) go to `keys`; an answer cut short is dropped.
    void flush(std::string& keys);

    const TerminalReplies& replies() const { return replies_; }

private:
    enum class State { Ground, Escape, CsiStart, Report, Command, CommandEscape };

    void ground(char byte, std::string& keys);
    void escape(char byte, std::string& keys);
    void report(char byte, std::string& keys);
    void command(char byte, std::string& keys);
    void finishReport(char final);
    void finishCommand();
    bool heldCommandIsKitty() const { return !body_.empty() && body_[0] == 'G'; }

    // The longest answer kept; longer ones are read to their end and ignored.
    static constexpr std::size_t kMaxBody = 256;

    State state_ = State::Ground;
    std::string body_;  // the answer so far, without its introducer
    bool overlong_ = false;
    bool intermediate_ = false;
    TerminalReplies replies_;
};

}  // namespace trevant

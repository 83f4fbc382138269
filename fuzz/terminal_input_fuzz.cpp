// What the terminal sends, through the filter that takes its answers out and the key
// decoder behind it, in pieces and with pauses between them, as a real terminal delivers.
//
// Two properties, both from one input:
// - Any bytes, split anywhere, each pause shorter than the key pause: the same keys and
//   the same answers come out as from the bytes in one piece.
// - Keys and whole answers (kitty's, the device attributes last, other reports) mixed,
//   split anywhere, pauses of any length while the answers are awaited: every key
//   typed comes out, in order, no byte of an answer ever does, and each answer is heard.
//
// The first input byte is the number of tokens of the second stream; those tokens follow,
// two bytes each (what it is, and a detail); the rest gives the pieces, two bytes each (a
// length and a pause). The first property takes the whole input as its stream.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "frontends/terminal/terminal_input.h"

namespace {

using trevant::Key;
using trevant::TerminalInput;
using trevant::TerminalReplies;
using Clock = TerminalInput::Clock;
using std::chrono::milliseconds;

void check(bool ok) {
    if (!ok) std::abort();
}

struct Piece {
    std::size_t length;
    milliseconds pause;  // before the piece
};

struct Outcome {
    std::vector<Key> keys;
    TerminalReplies replies;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void drain(TerminalInput& input, std::vector<Key>& keys) {
    while (auto key = input.next()) keys.push_back(*key);
}

// Feeds `stream` piece by piece, the pieces' pauses passing between them; what is held
// when a pause runs past its deadline is taken then, as the front end's timed wait does.
// Whatever the pieces leave over goes in one last piece.
Outcome feed(std::string_view stream, const std::vector<Piece>& pieces, bool asked) {
    TerminalInput input;
    Outcome out;
    Clock::time_point now{};
    if (asked) input.askedAt(now);
    std::size_t at = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
        const Piece piece = i < pieces.size() ? pieces[i] : Piece{stream.size(), milliseconds(0)};
        now += piece.pause;
        if (auto due = input.deadline(); due && *due <= now) input.expire(*due);
        drain(input, out.keys);
        const std::size_t length = std::min(piece.length, stream.size() - at);
        input.feed(stream.substr(at, length), now);
        drain(input, out.keys);
        at += length;
    }
    input.end();
    drain(input, out.keys);
    out.replies = input.replies();
    return out;
}

// A stream of keys and whole answers, and what must come of it.
struct Script {
    std::string stream;
    std::string typed;  // the key bytes alone
    TerminalReplies heard;
    std::size_t fenceEnd = 0;  // where the device attributes' answer ends, 0 when never
};

Script script(std::string_view tokens) {
    Script s;
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
        const auto b = static_cast<std::uint8_t>(tokens[i]);
        const auto arg = static_cast<std::uint8_t>(i + 1 < tokens.size() ? tokens[i + 1] : 0);
        std::string answer;
        switch (b % 8) {
            case 4:
                s.stream += '\r';
                s.typed += '\r';
                continue;
            case 5:  // kitty's answer to its query, or to another program's, or an error
                if (s.fenceEnd) continue;  // nothing answers after the fence
                answer = std::string("\x1b_Gi=") + (arg & 1 ? "31" : "7") +
                         (arg & 2 ? ";OK" : ";ENOENT:no such image") +
                         (arg & 4 ? "\x07" : "\x1b\\");
                if ((arg & 3) == 3) s.heard.kittyGraphics = true;
                break;
            case 6:  // the device attributes, sixel among them or not
                if (s.fenceEnd) continue;
                answer = arg & 1 ? "\x1b[?62;4;22c" : "\x1b[?64;1;9c";
                s.heard.deviceAttributes = true;
                s.heard.sixel = arg & 1;
                break;
            case 7:  // another private report
                if (s.fenceEnd) continue;
                answer = "\x1b[?" + std::to_string(arg) + ";0n";
                break;
            default: {  // a printable key
                const char c = static_cast<char>(0x20 + arg % 0x5f);
                s.stream += c;
                s.typed += c;
                continue;
            }
        }
        s.stream += answer;
        if (b % 8 == 6) s.fenceEnd = s.stream.size();
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const std::size_t count =
        std::min<std::size_t>(2 * static_cast<std::uint8_t>(input[0]), input.size() - 1);
    const std::string_view tokens = input.substr(1, count);
    const std::string_view rest = input.substr(1 + count);

    std::vector<Piece> quick;  // pauses under the key pause
    std::vector<Piece> slow;   // pauses of up to a second
    for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
        const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(rest[i]) % 24 + 1);
        const auto pause = static_cast<std::uint8_t>(rest[i + 1]);
        quick.push_back({length, milliseconds(pause % TerminalInput::kKeyPause.count())});
        slow.push_back({length, milliseconds(pause * 4)});
    }

    for (bool asked : {false, true}) {
        const Outcome whole = feed(input, {}, asked);
        check(whole.keys.size() <= input.size());
        check(feed(input, quick, asked) == whole);
    }

    // While the answers are awaited a pause of any length keeps an answer begun, so the
    // pauses up to the end of the fence stay within the patience; after it, any pause.
    const Script s = script(tokens);
    std::vector<Piece> pieces;
    milliseconds waited(0);
    std::size_t fed = 0;
    for (Piece p : slow) {
        if (fed < s.fenceEnd || !s.fenceEnd) {
            p.pause = std::min(p.pause, TerminalInput::kAnswerPatience - milliseconds(1) - waited);
            waited += p.pause;
        }
        pieces.push_back(p);
        fed += p.length;
    }
    const Outcome out = feed(s.stream, pieces, true);
    check(out.keys == trevant::decodeKeys(s.typed));
    check(out.replies == s.heard);
    return 0;
}

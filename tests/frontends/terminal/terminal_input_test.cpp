#include "frontends/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevant {
namespace {

using Clock = TerminalInput::Clock;
using std::chrono::milliseconds;

// Bytes that arrive `at` milliseconds after the start.
struct Piece {
    int at;
    std::string bytes;
};

struct InputCase {
    const char* name;
    bool asked;  // the questions went out at the start
    std::vector<Piece> pieces;
    std::string keys;  // the keys that come out, <Esc> for the Esc key
    TerminalReplies replies;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr TerminalReplies kNone{};
constexpr TerminalReplies kSixels{.deviceAttributes = true, .sixel = true};
constexpr TerminalReplies kKitty{.deviceAttributes = true, .kittyGraphics = true};

const InputCase kCases[] = {
    {"AnswerSplitLongerThanAKeyPause", true, {{5, "\x1b[?6"}, {120, "2;4c"}}, "", kSixels},
    {"AnswerSplitAfterItsEscape", true, {{5, "\x1b"}, {300, "[?62;4c"}}, "", kSixels},
    {"KittyAnswerSplit",
     true,
     {{5, "\x1b_Gi=31"}, {200, ";OK\x1b"}, {400, "\\\x1b[?62c"}},
     "",
     kKitty},
    {"KeysAroundASplitAnswer", true, {{5, "1\x1b[?62"}, {200, ";4c\r"}}, "1\r", kSixels},
    // A lone Esc typed while the answers are awaited comes late, but it comes.
    {"LoneEscWhileAwaited", true, {{5, "\x1b"}}, "<Esc>", kNone},
    {"LoneEscWhenNothingWasAsked", false, {{5, "\x1b"}, {100, "a"}}, "<Esc>a", kNone},
    {"LoneEscOnceAnswered",
     true,
     {{5, "\x1b[?1c"}, {10, "\x1b"}, {100, "a"}},
     "<Esc>a",
     {.deviceAttributes = true}},
    // Nothing is awaited for ever: an answer that stops halfway for good is given up.
    {"PatienceHasAnEnd", true, {{5, "\x1b[?6"}, {1500, "2;4c"}}, "2;4c", kNone},
};

std::string describe(TerminalInput& input) {
    std::string out;
    while (std::optional<Key> key = input.next()) {
        if (key->type == KeyType::Escape) out += "<Esc>";
        if (key->type == KeyType::Enter) out += '\r';
        if (key->type == KeyType::Character) out += static_cast<char>(key->ch);
    }
    return out;
}

class TerminalInputTable : public ::testing::TestWithParam<InputCase> {};

// The input as the terminal front end drives it: before bytes that come after the
// deadline, the wake-up at the deadline takes what was held as it stands.
TEST_P(TerminalInputTable, SplitAnswersStayAnswersWhileAwaited) {
    const InputCase& c = GetParam();
    const Clock::time_point start{};
    TerminalInput input;
    if (c.asked) input.askedAt(start);
    std::string keys;
    for (const Piece& piece : c.pieces) {
        Clock::time_point now = start + milliseconds(piece.at);
        input.expire(now);
        keys += describe(input);
        input.feed(piece.bytes, now);
        keys += describe(input);
    }
    input.expire(start + milliseconds(c.pieces.back().at + 5000));
    keys += describe(input);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(input.replies(), c.replies);
    EXPECT_FALSE(input.deadline());
}

INSTANTIATE_TEST_SUITE_P(Input, TerminalInputTable, ::testing::ValuesIn(kCases));

TEST(TerminalInput, HeldOnlyAsLongAsItsRuleSays) {
    const Clock::time_point start{};
    TerminalInput input;
    input.feed("ab", start);
    EXPECT_FALSE(input.deadline()) << "nothing held";
    input.feed("\x1b", start + milliseconds(10));
    EXPECT_EQ(input.deadline(), start + milliseconds(10) + TerminalInput::kKeyPause);
    input.expire(start + milliseconds(59));
    EXPECT_TRUE(input.deadline()) << "taken before its time";

    TerminalInput asked;
    asked.askedAt(start);
    asked.feed("\x1b[?6", start + milliseconds(10));
    EXPECT_EQ(asked.deadline(), start + TerminalInput::kAnswerPatience);
    asked.end();
    EXPECT_FALSE(asked.deadline());
    EXPECT_EQ(describe(asked), "") << "an answer cut short is no key";
}

}  // namespace
}  // namespace trevant

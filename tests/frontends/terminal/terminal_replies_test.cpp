#include "frontends/terminal/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/terminal_caps.h"

namespace trevant {
namespace {

struct ReplyCase {
    const char* name;
    std::string input;  // what the terminal sends, keys and answers mixed
    bool flushAtEnd;    // a pause follows
    std::string keys;   // what must reach the key decoder, in order
    TerminalReplies replies;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr TerminalReplies kNone{};
constexpr TerminalReplies kPlainTerminal{.deviceAttributes = true};
constexpr TerminalReplies kSixels{.deviceAttributes = true, .sixel = true};
constexpr TerminalReplies kKitty{.deviceAttributes = true, .kittyGraphics = true};
constexpr TerminalReplies kBoth{.deviceAttributes = true, .sixel = true, .kittyGraphics = true};
constexpr TerminalReplies kKittyOnly{.kittyGraphics = true};

const ReplyCase kCases[] = {
    {"DeviceAttributesWithSixels", "\x1b[?62;4;22c", false, "", kSixels},
    {"SixelsNamedLast", "\x1b[?64;1;2;6;9;15;18;21;22;4c", false, "", kSixels},
    {"DeviceAttributesWithoutSixels", "\x1b[?1;2c", false, "", kPlainTerminal},
    {"FourteenIsNotFour", "\x1b[?64;14;44c", false, "", kPlainTerminal},
    {"NoParameters", "\x1b[?c", false, "", kPlainTerminal},
    {"KittyOkBeforeTheFence", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", false, "", kKitty},
    {"KittyRefuses", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", false, "", kSixels},
    {"KittyOkForAnotherImage", "\x1b_Gi=310;OK\x1b\\\x1b_Gi=3;OK\x1b\\\x1b[?1c", false, "",
     kPlainTerminal},
    {"KittyAnswerEndedByBel", "\x1b_Gi=31;OK\x07\x1b[?6c", false, "", kKitty},
    {"NoAnswerAtAll", "hello\r", false, "hello\r", kNone},
    {"KeysAroundTheAnswers", "1\r\x1b_Gi=31;OK\x1b\\x\x1b[?62;4cy\x7f", false,
     "1\rx"
     "y\x7f",
     kBoth},
    {"KeySequencesPassUntouched", "\x1b[D\x1b[3~\x1bOH\x1b[1~\x1b[C", false,
     "\x1b[D\x1b[3~\x1bOH\x1b[1~\x1b[C", kNone},
    {"EscapeThenAKey",
     "\x1b"
     "a",
     false,
     "\x1b"
     "a",
     kNone},
    {"TwoEscapes", "\x1b\x1b[D", false, "\x1b\x1b[D", kNone},
    {"EscapeBeforeAnAnswer", "\x1b\x1b[?1;2c", true, "\x1b", kPlainTerminal},
    {"LoneEscapeAtAPause", "\x1b", true, "\x1b", kNone},
    {"BracketAtAPause", "\x1b[", true, "\x1b[", kNone},
    {"AnswerCutShortIsDropped", "\x1b[?62;4", true, "", kNone},
    {"KittyAnswerCutShortIsDropped", "\x1b_Gi=31;O", true, "", kNone},
    {"AltUnderscoreIsKeys", "\x1b_ab", true, "\x1b_ab", kNone},
    {"OtherPrivateReportsAreTakenOut", "\x1b[?2026;2$yk", false, "k", kNone},
    {"ControlByteEndsAReport", "\x1b[?62\r", false, "\r", kNone},
    {"ControlByteEndsACommandAsKeys", "\x1b_Gi=31\x18z", false, "\x1b_Gi=31\x18z", kNone},
    {"CtrlCAndEnterAfterAltUnderscoreArrive", "\x1b_G12\x03\r", false, "\x1b_G12\x03\r", kNone},
    {"AltUnderscoreAfterTheFenceIsKeys", "\x1b[?62c\x1b_Gab\x1b", true, "\x1b_Gab\x1b",
     kPlainTerminal},
    {"EscapeEndsACommand", "\x1b_Gi=31;OK\x1bq", false, "\x1bq", kKittyOnly},
    {"OverlongAnswerIsIgnored", "\x1b[?" + std::string(300, '4') + "c" + "k", false, "k", kNone},
    {"OverlongCommandIsIgnored", "\x1b_Gi=31;OK" + std::string(300, 'x') + "\x1b\\k", false, "k",
     kNone},
};

class ReplyFilterTable : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyFilterTable, KeysGoOnAnswersAreTakenOut) {
    const ReplyCase& c = GetParam();
    TerminalReplyFilter whole;
    std::string keys;
    whole.feed(c.input, keys);
    if (c.flushAtEnd) whole.flush(keys);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(whole.replies(), c.replies);
    EXPECT_FALSE(whole.pending() && c.flushAtEnd);
}

// However the bytes are split between reads, the outcome is the same.
TEST_P(ReplyFilterTable, ByteByByteToo) {
    const ReplyCase& c = GetParam();
    TerminalReplyFilter split;
    std::string keys;
    for (char byte : c.input) split.feed(std::string_view(&byte, 1), keys);
    if (c.flushAtEnd) split.flush(keys);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(split.replies(), c.replies);
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyFilterTable, ::testing::ValuesIn(kCases));

TEST(ReplyFilter, PendingOnlyWhileAnAnswerMayBeGoingOn) {
    TerminalReplyFilter f;
    std::string keys;
    f.feed("ab", keys);
    EXPECT_FALSE(f.pending());
    f.feed("\x1b", keys);
    EXPECT_TRUE(f.pending());
    f.feed("[?6", keys);
    EXPECT_TRUE(f.pending());
    f.feed("c", keys);
    EXPECT_FALSE(f.pending());
    EXPECT_EQ(keys, "ab");
}

TerminalEnvironment env(std::string term, std::string program = "", std::string kitty = "",
                        std::string tmux = "") {
    return {std::move(term), std::move(program), std::move(kitty), std::move(tmux)};
}

TEST(GraphicsFor, AnswersDecideAndSilenceFallsBackOnTheEnvironment) {
    struct Case {
        TerminalReplies replies;
        TerminalEnvironment env;
        TerminalGraphics want;
    };
    const Case cases[] = {
        {kKitty, env("xterm-256color"), TerminalGraphics::Kitty},
        {kBoth, env("xterm"), TerminalGraphics::Kitty},
        {kSixels, env("xterm"), TerminalGraphics::Sixel},
        {kSixels, env("tmux-256color", "", "", "/tmp/tmux-0/default"), TerminalGraphics::Sixel},
        {kPlainTerminal, env("xterm-kitty"), TerminalGraphics::Cells},  // it said no
        {kPlainTerminal, env("xterm"), TerminalGraphics::Cells},
        {kNone, env("xterm"), TerminalGraphics::Cells},
        {kNone, env("xterm-kitty"), TerminalGraphics::Kitty},
        {kNone, env("xterm-256color", "", "1"), TerminalGraphics::Kitty},
        {kNone, env("xterm-ghostty"), TerminalGraphics::Kitty},
        {kNone, env("xterm-256color", "ghostty"), TerminalGraphics::Kitty},
        {kNone, env("xterm-256color", "WezTerm"), TerminalGraphics::Sixel},
        {kNone, env("screen-256color", "", "1"), TerminalGraphics::Cells},
        {kNone, env("tmux-256color", "WezTerm"), TerminalGraphics::Cells},
        {kNone, env("xterm-kitty", "", "1", "/tmp/tmux-0/default,1,0"), TerminalGraphics::Cells},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphicsFor(c.replies, c.env), c.want)
            << c.env.term << " " << c.env.termProgram << " " << c.replies.deviceAttributes
            << c.replies.sixel << c.replies.kittyGraphics;
    }
}

TEST(GraphicsQueries, KittyFirstThenTheFence) {
    std::string q = graphicsQueriesFor(env("xterm-256color"));
    EXPECT_EQ(q, std::string(kittyGraphicsQuery()) + std::string(deviceAttributesQuery()));
    EXPECT_EQ(q.find("\x1b_Gi=31,"), 0u);
    EXPECT_NE(q.find("a=q"), std::string::npos);
    EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
    EXPECT_EQ(graphicsQueriesFor(env("")), q);
}

TEST(GraphicsQueries, OnlyTheFenceThroughAMultiplexerNothingOnTheLinuxConsole) {
    EXPECT_EQ(graphicsQueriesFor(env("tmux-256color")), "\x1b[c");
    EXPECT_EQ(graphicsQueriesFor(env("screen")), "\x1b[c");
    EXPECT_EQ(graphicsQueriesFor(env("xterm-kitty", "", "1", "/tmp/tmux-0/default,1,0")), "\x1b[c");
    EXPECT_EQ(graphicsQueriesFor(env("linux")), "");
}

}  // namespace
}  // namespace trevant

// The terminal front end against whatever a terminal, a user or the system can throw at
// it: the program never crashes or hangs, still answers ordinary keys afterwards, ends by
// one of its own statuses, and gives the terminal back as it found it.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "e2e/pty_terminal.h"

namespace trevant {
namespace {

using testing::PtyTerminal;

const char* kTitlePrompt = "Press <ENTER> to continue.";

std::vector<std::string> programArgs() {
    return {TREVANT_BINARY, "--terminal", "--drive-c", std::string(TREVANT_BUILD_DIR) + "/drive-c"};
}

std::string allBytesExcept(unsigned char from, unsigned char to, std::string_view left_out) {
    std::string bytes;
    for (unsigned b = from; b <= to; ++b) {
        if (left_out.find(static_cast<char>(b)) == std::string_view::npos) {
            bytes.push_back(static_cast<char>(b));
        }
    }
    return bytes;
}

// Seeded noise: every byte but the three that would end the line or the program.
std::string randomBytes(std::size_t count) {
    std::mt19937 random(2512);
    std::string bytes;
    while (bytes.size() < count) {
        auto b = static_cast<char>(random() & 0xFF);
        if (b != '\r' && b != '\n' && b != '\x03') bytes.push_back(b);
    }
    return bytes;
}

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct NastyInput {
    const char* name;
    std::string bytes;
};

// clang-format off
const NastyInput kNastyInputs[] = {
    {"ControlBytes", allBytesExcept(0x00, 0x1F, std::string_view("\x03\r\n\x1b", 4))},
    {"C1ControlsAnd8BitCsi", allBytesExcept(0x80, 0x9F, "") + "\x9b" "1;2H"},
    {"InvalidUtf8",  // over-long forms, surrogates, past U+10FFFF, stray and cut-off bytes
     "\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80\xf8\x88\x80\x80\x80\xfe\xff\x80\xbf"
     "\xe2\x82x\xf0\x9f\x99"},
    {"Utf8OutsideCodePage437", "\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x99\x82"},
    {"UnknownCsi",  // modified arrows, device replies, SGR and X10 mouse, focus
     "\x1b[1;5A\x1b[?1;2c\x1b[>0;276;0c\x1b[12;40R\x1b[<0;10;10M\x1b[M !!\x1b[I\x1b[O"},
    {"UnknownSs3", "\x1bOP\x1bOQ\x1bOx\x1bO1;5P"},
    {"OverlongCsi", "\x1b[" + std::string(100000, '9') + "~"},
    {"CsiThatNeverEnds", "\x1b[" + repeated("1;", 5000)},
    {"OscStrings", "\x1b]0;title\x07\x1b]52;c;SGVsbG8=\x1b\\\x1b]11;?\x1b\\\x1b]" +
                   std::string(5000, 'x')},
    {"DcsApcPmAndSosStrings", "\x1bP1$r0m\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^pm\x1b\\\x1bXsos\x1b\\"},
    {"BracketedPaste", "\x1b[200~" + repeated("pasted text ", 40) + "\x1b[201~"},
    {"LineFarOver255Characters", std::string(5000, 'x')},
    {"EditingAFullLine", std::string(300, 'y') + repeated("ab\x1b[D\x1b[2~cd\x1b[H\x1b[3~\x1b[F\x7f", 300)},
    {"BackspacesOnAnEmptyLine", std::string(1000, '\x7f') + std::string(1000, '\b')},
    {"AltKeysAndLoneEscapes", "\x1b" "a\x1b" "b\x1b\x1b\x1b\x1b["},
    {"NulBytes", std::string(10000, '\0')},
    {"RandomBytes", randomBytes(64 * 1024)},
};
// clang-format on

class TerminalInput : public ::testing::TestWithParam<NastyInput> {};

// Typed at the title screen's line; then Esc clears whatever the line holds, so Enter
// reaches the menu, and 3 ends the program normally.
TEST_P(TerminalInput, IsSurvivedAndTheProgramStillAnswers) {
    PtyTerminal term(25, 80, programArgs());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitForText(kTitlePrompt));
    term.type(GetParam().bytes);
    term.type("\x1b\r");
    ASSERT_TRUE(term.waitForText("MAIN MENU")) << "no answer after the input";
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    EXPECT_EQ(term.unrestored(), "");
}

INSTANTIATE_TEST_SUITE_P(Nasty, TerminalInput, ::testing::ValuesIn(kNastyInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys typed ahead are all taken, however they are drawn: past the line's 255 characters
// each one rings the bell, and every ring reaches the terminal.
TEST(TerminalTypeAhead, EveryRefusedKeyOfALongPasteRings) {
    PtyTerminal term(25, 80, programArgs());
    ASSERT_TRUE(term.waitForText(kTitlePrompt));
    term.type(std::string(300, 'x'));
    ASSERT_TRUE(term.waitUntil([&] { return term.vt.bells() >= 45; }));
    term.type("\x1b\r");
    ASSERT_TRUE(term.waitForText("MAIN MENU"));
    EXPECT_EQ(term.vt.bells(), 45);
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    EXPECT_EQ(term.unrestored(), "");
}

// Random keys through the terminal, across every screen (the results too, in a terminal
// that is sometimes too small for them). Without a 3 among them the menu never ends the
// program, so it runs until the Break typed last, and gives the terminal back.
TEST(TerminalRandomKeys, RunUntilTheBreakAndTheTerminalIsRestored) {
    // clang-format off
    const std::vector<std::string> pieces = {
        "1", "2", "5", "12", "-", ".", "E", "m", "M", "x", " ", ",", "\"", "\r", "\r", "\n",
        "\x7f", "\x1b", "\x1b[D", "\x1b[C", "\x1b[3~", "\x1b[2~", "\x1bOH", "\x1b[F", "\xc3\xa9",
        "\xff", "\x80", "\x1b[99999999999999~", "\r1\r12\r5\r5\r", "\r2\r-9\r3\r10\r"};
    // clang-format on
    std::mt19937 random(1225);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        PtyTerminal term(round % 2 ? 25 : 30, 80, programArgs());
        ASSERT_TRUE(term.waitForText(kTitlePrompt));
        // Piece by piece, so that many screens are drawn rather than skipped as typed ahead.
        for (std::size_t typed = 0; typed < 600;) {
            std::string piece = pieces[random() % pieces.size()];
            if (random() % 10 == 0) {
                auto b = static_cast<char>(random() & 0xFF);
                piece = b != '\x03' && b != '3' ? std::string(1, b) : "";
            }
            term.type(piece);
            typed += piece.size();
        }
        term.type("\x03x");
        EXPECT_EQ(term.waitExit(), 130);
        EXPECT_EQ(term.unrestored(), "");
    }
}

// An incomplete sequence or character that nothing completes is let go after a moment:
// the keys typed after the pause count as they are.
TEST(TerminalInputPause, AnIncompleteSequenceIsDroppedAfterAPause) {
    for (const char* start : {"\x1b[1;", "\x1bO", "\xe2\x82"}) {
        SCOPED_TRACE(::testing::PrintToString(start));
        PtyTerminal term(25, 80, programArgs());
        ASSERT_TRUE(term.waitForText(kTitlePrompt));
        term.type("\r");
        ASSERT_TRUE(term.waitForText("MAIN MENU"));
        term.type(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // ten times the wait
        term.type("3\r");
        EXPECT_EQ(term.waitExit(), 0);
        EXPECT_EQ(term.unrestored(), "");
    }
}

constexpr int kCloseTheTerminal = 0;
constexpr int kNoSignal = -1;

struct WayOut {
    const char* name;
    std::string reach;  // keys typed from the title screen to get there
    const char* shown;  // what shows it is there
    std::string typed;  // typed just before the event
    int event;          // a signal, kCloseTheTerminal or kNoSignal
    const char* taken;  // what shows the event has been taken, if anything must wait for it
    std::string after;  // typed then
    int status;
};

const std::string kToTheResults = "\r1\r12\r5\r5\r";
const char* kResultsPrompt = "Press <ENTER> to return to the MAIN MENU.";
const char* kAnyKey = "Hit any key to return to system";

// clang-format off
const WayOut kWaysOut[] = {
    {"SighupAtTheTitle", "", kTitlePrompt, "", SIGHUP, nullptr, "", 129},
    {"SigtermInTheParameters", "\r1\r", "Regulated output voltage", "12", SIGTERM, nullptr, "", 143},
    {"CtrlCInTheParameters", "\r1\r", "Regulated output voltage", "12", kNoSignal, nullptr, "\x03x", 130},
    {"SigtermAtABreak", "\x03", kAnyKey, "", SIGTERM, nullptr, "", 143},
    {"SigquitInTheParameters", "\r1\r", "Regulated output voltage", "12", SIGQUIT, nullptr, "", 131},
    {"SighupAtABreak", "\x03", kAnyKey, "", SIGHUP, nullptr, "", 129},
    {"SigintAtABreakIsItsKey", "\x03", kAnyKey, "", SIGINT, nullptr, "", 130},
    {"SigtermOnTheResults", kToTheResults, kResultsPrompt, "", SIGTERM, nullptr, "", 143},
    {"SighupOnTheResults", kToTheResults, kResultsPrompt, "", SIGHUP, nullptr, "", 129},
    {"SigintOnTheResults", kToTheResults, kResultsPrompt, "", SIGINT, kAnyKey, "x", 130},
    {"CtrlCOnTheResults", kToTheResults, kResultsPrompt, "", kNoSignal, nullptr, "\x03 ", 130},
    {"ClosedAtTheTitle", "", kTitlePrompt, "", kCloseTheTerminal, nullptr, "", 129},
    {"ClosedAmidAnEscapeSequence", "", kTitlePrompt, "\x1b[1;", kCloseTheTerminal, nullptr, "", 129},
    {"ClosedAmidAUtf8Character", "", kTitlePrompt, "\xe2\x82", kCloseTheTerminal, nullptr, "", 129},
    {"ClosedWithOutputPending", "", kTitlePrompt, std::string(3000, 'a'), kCloseTheTerminal, nullptr, "", 129},
    {"ClosedAtABreak", "\x03", kAnyKey, "", kCloseTheTerminal, nullptr, "", 129},
    {"ClosedOnTheResults", kToTheResults, kResultsPrompt, "", kCloseTheTerminal, nullptr, "", 129},
};
// clang-format on

class TerminalWayOut : public ::testing::TestWithParam<WayOut> {};

// Each way out ends the program with its status and, where a terminal is left to look
// at, with the terminal restored. 30 rows hold every screen, the results too.
TEST_P(TerminalWayOut, EndsWithItsStatusAndTheTerminalRestored) {
    const WayOut& way = GetParam();
    PtyTerminal term(30, 80, programArgs());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitForText(kTitlePrompt));
    term.type(way.reach);
    ASSERT_TRUE(term.waitForText(way.shown));
    term.type(way.typed);
    if (way.event == kCloseTheTerminal) {
        term.hangUp();
    } else if (way.event != kNoSignal) {
        ::kill(term.pid(), way.event);
    }
    // A key typed before a signal is taken would be read before it.
    if (way.taken) {
        ASSERT_TRUE(term.waitForText(way.taken));
    }
    term.type(way.after);
    EXPECT_EQ(term.waitExit(), way.status);
    if (way.event != kCloseTheTerminal) {
        EXPECT_EQ(term.unrestored(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Each, TerminalWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

// Signals the program takes in its stride: a resize, a stop request (a process with no
// job control to stop it carries straight on) and a continue each redraw the screen, and
// the program goes on answering.
class TerminalCarriesOn : public ::testing::TestWithParam<int> {};

TEST_P(TerminalCarriesOn, AfterTheSignal) {
    PtyTerminal term(25, 80, programArgs());
    ASSERT_TRUE(term.waitForText(kTitlePrompt));
    for (int i = 0; i < 3; ++i) ::kill(term.pid(), GetParam());
    term.type("ab");
    ASSERT_TRUE(term.waitUntil([&] { return term.vt.cell(25, 56).ch == U'b'; }));
    EXPECT_TRUE(term.vt.altScreen());
    EXPECT_EQ(term.vt.cell(1, 1).bg, 4);  // the title screen drawn again, in its colours
    term.type("\x1b\r");
    ASSERT_TRUE(term.waitForText("MAIN MENU"));
    term.type("3\r");
    EXPECT_EQ(term.waitExit(), 0);
    EXPECT_EQ(term.unrestored(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalCarriesOn, ::testing::Values(SIGWINCH, SIGTSTP, SIGCONT),
                         [](const auto& info) {
                             return std::string(info.param == SIGWINCH  ? "Sigwinch"
                                                : info.param == SIGTSTP ? "Sigtstp"
                                                                        : "Sigcont");
                         });

}  // namespace
}  // namespace trevant

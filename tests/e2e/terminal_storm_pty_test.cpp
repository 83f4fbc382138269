// The terminal front end in a storm: keys of every kind typed in bursts across every
// screen, the terminal resized to random sizes (too small ones too), signals it must
// carry on after, and answers to its questions, whole, in pieces, broken or unasked for.
// Then one way out, at whatever moment the storm left it in: the program ends with that
// way's status and gives the terminal back. Seeded, so a failing round can be replayed.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_terminal.h"

namespace trevant {
namespace {

using testing::PtyTerminal;

std::vector<std::string> programArgs() {
    return {TREVANT_BINARY, "--terminal", "--drive-c", std::string(TREVANT_BUILD_DIR) + "/drive-c"};
}

// Keys as a user types them, whole answers that reach the results now and then; without
// a 3 or a Ctrl+C among them the program never ends of itself.
// clang-format off
const std::vector<std::string> kKeys = {
    "1", "2", "5", "12", "-", ".", "E", "m", "x", " ", ",", "\r", "\r", "\n", "\x7f", "\x1b",
    "\x1b[D", "\x1b[C", "\x1b[3~", "\x1b[2~", "\x1bOH", "\x1b[F", "\xc3\xa9", "\xff",
    "\r1\r12\r5\r5\r", "\r2\r-9\r2\r10\r", "\r1\r5\r0.5\r1\r"};

// What a terminal may send back: its answers to the program's questions, others it was
// never asked, and answers cut short or broken.
const std::vector<std::string> kAnswers = {
    "\x1b[?62;4;22c", "\x1b[?64;1;9c", "\x1b[?1;2c", "\x1b_Gi=31;OK\x1b\\", "\x1b_Gi=31;EINVAL\x1b\\",
    "\x1b_Gi=7;OK\x07", "\x1b[?6", "\x1b_Gi=31;O", "\x1b[?1;0n", "\x1b[?2004;1$y", "\x1b[12;40R",
    "\x1b]11;rgb:0000/0000/0000\x1b\\", "\x1bP1$r0m\x1b\\", "\x1b[?" + std::string(400, '9') + "c"};
// clang-format on

struct WayOut {
    const char* name;
    int signal;  // 0: the terminal closes
    int status;
};

const WayOut kWaysOut[] = {
    {"SIGTERM", SIGTERM, 143},
    {"SIGHUP", SIGHUP, 129},
    {"SIGQUIT", SIGQUIT, 131},
    {"the terminal closing", 0, 129},
};

TEST(TerminalStorm, EveryRoundEndsByItsWayOutWithTheTerminalRestored) {
    std::mt19937 random(1313);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 12; ++round) {
        const WayOut& way = kWaysOut[round % std::size(kWaysOut)];
        SCOPED_TRACE("round " + std::to_string(round) + ", ended by " + way.name);
        PtyTerminal term(20 + pick(21), 60 + pick(61), programArgs());
        ASSERT_TRUE(term.started());
        // Its first bytes come once it has made the terminal its own.
        ASSERT_TRUE(term.waitUntil([&] { return !term.written().empty(); }));
        for (int burst = 0; burst < 40; ++burst) {
            switch (pick(10)) {
                case 0:
                    term.resize(10 + pick(40), 40 + pick(120));
                    break;
                case 1:
                    ::kill(term.pid(), pick(2) ? SIGWINCH : SIGCONT);
                    break;
                case 2:
                case 3: {
                    const std::string& answer =
                        kAnswers[static_cast<std::size_t>(pick(static_cast<int>(kAnswers.size())))];
                    // In two pieces, a pause between them now and then.
                    const std::size_t cut =
                        static_cast<std::size_t>(pick(static_cast<int>(answer.size()) + 1));
                    term.type(answer.substr(0, cut));
                    if (pick(3) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(70));
                    term.type(answer.substr(cut));
                    break;
                }
                default:
                    for (int k = 1 + pick(8); k > 0; --k) {
                        term.type(
                            kKeys[static_cast<std::size_t>(pick(static_cast<int>(kKeys.size())))]);
                    }
            }
            if (pick(4) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(pick(30)));
        }
        if (way.signal) {
            ::kill(term.pid(), way.signal);
        } else {
            term.hangUp();
        }
        EXPECT_EQ(term.waitExit(), way.status);
        if (way.signal) {
            EXPECT_EQ(term.unrestored(), "");
        }
    }
}

// A continue that follows no stop of the program's own (a SIGSTOP sent by someone else, a
// stray SIGCONT) takes the terminal's modes again but does not enter the alternate screen a
// second time: leaving it then gives the user back the cursor where it was, as it was.
TEST(TerminalStorm, AContinueWithoutAStopGivesTheCursorBackWhereItWas) {
    for (int rows : {20, 30}) {  // the cursor hidden by a notice, and shown at a line
        SCOPED_TRACE(rows);
        PtyTerminal term(rows, 80, programArgs());
        term.vt.feed("\x1b[5;12H");  // where the shell left it
        ASSERT_TRUE(term.waitUntil([&] { return !term.written().empty(); }));
        ASSERT_TRUE(term.waitForText(rows < 25 ? "Please enlarge" : "Press <ENTER> to continue."));
        const std::size_t before = term.written().size();
        ::kill(term.pid(), SIGCONT);
        // Taken once the screen has been drawn again.
        ASSERT_TRUE(term.waitUntil(
            [&] { return term.written().find("\x1b[2J", before) != std::string::npos; }));
        ::kill(term.pid(), SIGTERM);
        EXPECT_EQ(term.waitExit(), 143);
        const VTermPos cursor = term.vt.cursor();
        EXPECT_EQ(cursor.row, 5);
        EXPECT_EQ(cursor.col, 12);
        EXPECT_EQ(term.unrestored(), "");
    }
}

}  // namespace
}  // namespace trevant

// The title screen and the main menu, driven through the real program with typed keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/trevant_run.h"

namespace trevant::testing {
namespace {

const std::string kTitleBottom =
    std::string(28, ' ') + "Press <ENTER> to continue." + std::string(26, ' ');
const std::string kMenuBottom = std::string(17, ' ') +
                                "Make a selection from the MAIN MENU then <ENTER>." +
                                std::string(14, ' ');
const std::string kInvalid = "You must select 1, 2, or 3 from the MAIN MENU";

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

bool isMainMenu(const Snapshot& s) {
    return s.event == "line" && s.mode == "text" && s.cursorRow == 15 && s.cursorCol == 39 &&
           s.text.size() == 25 && s.text[24] == kMenuBottom &&
           s.at(9, 20, 40) == "    (1) Positive voltage regulation.    ";
}

TEST(TitleScreen, IsTheFirstSnapshot) {
    TrevantRun run = runHeadless("\r3\r");
    ASSERT_GE(run.snapshots.size(), 1u);
    const Snapshot& s = run.snapshots[0];
    EXPECT_EQ(s.seq, 1);
    EXPECT_EQ(s.json,
              "{\"seq\": 1, \"event\": \"line\", \"mode\": \"text\", \"cursor\": {\"row\": 25, "
              "\"col\": 55}, \"colors\": {\"fg\": 15, \"bg\": 1}, \"beeps\": 0}\n");
    EXPECT_EQ(s.text[24], kTitleBottom);
    EXPECT_TRUE(s.rowContains(1, "ZELVORA"));
    EXPECT_EQ(s.at(4, 20, 1), "\u2554");  // the first frame's corner, after the scroll
    EXPECT_EQ(s.attr[24], repeated("1F", 80));
    EXPECT_EQ(s.attr[23], repeated("1F", 80));  // the blank bar the scroll leaves
    ASSERT_TRUE(s.png) << "no picture written";
    const IndexedImage& picture = *s.png;
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 400);
    ASSERT_EQ(picture.indices.size(), 640u * 400u);
    EXPECT_EQ(picture.indices[16 * 640], 3);       // row 2 is cyan
    EXPECT_EQ(picture.indices[24 * 16 * 640], 1);  // the bottom line is blue
}

TEST(MainMenu, FollowsTheTitleScreen) {
    TrevantRun run = runHeadless("\r3\r");
    ASSERT_GE(run.snapshots.size(), 2u);
    const Snapshot& menu = run.snapshots[1];
    EXPECT_TRUE(isMainMenu(menu)) << menu.json;
    EXPECT_EQ(menu.at(6, 21, 38), "               MAIN MENU              ");
    EXPECT_EQ(menu.at(13, 20, 40), "    (3) End this program.               ");
    EXPECT_EQ(menu.attr[14].substr(2 * 37, 6), "1F1F1F");  // the entry field, columns 38-40
    EXPECT_EQ(menu.fg, 15);
    EXPECT_EQ(menu.bg, 1);
}

TEST(MainMenu, ChoiceThreeEndsOnABlankBlueScreen) {
    TrevantRun run = runHeadless("\r3\r");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.snapshots.size(), 3u);
    const Snapshot& end = run.last();
    EXPECT_EQ(end.seq, 3);
    EXPECT_EQ(end.event, "exit");
    EXPECT_EQ(end.status, 0);
    EXPECT_NE(end.json.find(", \"status\": 0}"), std::string::npos) << end.json;
    EXPECT_EQ(end.mode, "text");
    EXPECT_EQ(end.cursorRow, 1);
    EXPECT_EQ(end.cursorCol, 1);
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(end.text[row], std::string(80, ' ')) << "row " << row + 1;
        EXPECT_EQ(end.attr[row], repeated("1F", 80)) << "row " << row + 1;
    }
    ASSERT_TRUE(end.png);
    const IndexedImage& picture = *end.png;
    EXPECT_EQ(std::count(picture.indices.begin(), picture.indices.end(), 1), 640 * 400);
}

TEST(MainMenu, SnapshotsAreNumberedInOrder) {
    TrevantRun run = runHeadless("\r4\r\r3\r");
    ASSERT_EQ(run.snapshots.size(), 5u);
    for (std::size_t i = 0; i < run.snapshots.size(); ++i) {
        EXPECT_EQ(run.snapshots[i].seq, static_cast<int>(i + 1));
    }
}

enum class Outcome { Positive, Negative, End, Invalid };

struct ChoiceCase {
    const char* name;
    std::string typed;
    Outcome outcome;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class MenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuChoice, LeadsWhereItsValueSays) {
    const ChoiceCase& c = GetParam();
    // Title, the choice, then Enter at whatever screen follows; the input then ends.
    TrevantRun run = runHeadless("\r" + c.typed + "\r\r");
    ASSERT_GE(run.snapshots.size(), 3u) << run.err;
    const Snapshot& next = run.snapshots[2];
    switch (c.outcome) {
        case Outcome::End:
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(next.event, "exit");
            break;
        case Outcome::Invalid:
            EXPECT_EQ(next.event, "line");
            EXPECT_EQ(next.at(11, 15, kInvalid.size()), kInvalid);
            EXPECT_EQ(next.at(13, 18, 41), "Press <ENTER> to return to the MAIN MENU.");
            EXPECT_EQ(next.cursorRow, 13);
            EXPECT_EQ(next.cursorCol, 59);
            EXPECT_EQ(next.beeps, 1);
            EXPECT_EQ(next.attr[0], repeated("1F", 80));  // cleared bright white on blue
            ASSERT_GE(run.snapshots.size(), 4u);
            EXPECT_TRUE(isMainMenu(run.snapshots[3])) << run.snapshots[3].json;
            EXPECT_EQ(run.status, 3);
            break;
        case Outcome::Positive:
        case Outcome::Negative:
            EXPECT_EQ(next.event, "line");
            EXPECT_EQ(next.beeps, 0);
            EXPECT_TRUE(next.rowContains(
                5, c.outcome == Outcome::Positive ? "POSITIVE REGULATION" : "NEGITIVE REGULATION"))
                << next.text[4];
            EXPECT_EQ(next.cursorRow, 7);
            EXPECT_EQ(next.cursorCol, 44);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MenuChoice,
                         ::testing::Values(ChoiceCase{"One", "1", Outcome::Positive},
                                           ChoiceCase{"LeadingZero", "01", Outcome::Positive},
                                           ChoiceCase{"PlusSign", "+1", Outcome::Positive},
                                           ChoiceCase{"Fraction", "1.0", Outcome::Positive},
                                           ChoiceCase{"Exponent", "1E0", Outcome::Positive},
                                           ChoiceCase{"TrailingLetter", "1x", Outcome::Positive},
                                           ChoiceCase{"LeadingBlank", " 1", Outcome::Positive},
                                           ChoiceCase{"Two", "2", Outcome::Negative},
                                           ChoiceCase{"TwoThenText", "2abc", Outcome::Negative},
                                           ChoiceCase{"Three", "3", Outcome::End},
                                           ChoiceCase{"ThreeFraction", "3.0", Outcome::End},
                                           ChoiceCase{"OneAndAHalf", "1.5", Outcome::Invalid},
                                           ChoiceCase{"Four", "4", Outcome::Invalid},
                                           ChoiceCase{"MinusOne", "-1", Outcome::Invalid},
                                           ChoiceCase{"LetterFirst", "x1", Outcome::Invalid},
                                           ChoiceCase{"Twelve", "12", Outcome::Invalid},
                                           ChoiceCase{"BlankInside", "1 2", Outcome::Invalid},
                                           ChoiceCase{"Empty", "", Outcome::Invalid}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MainMenu, ACommaIsRefusedAndTheChoiceReadAgain) {
    TrevantRun run = runHeadless("\r1,2\r3\r");
    ASSERT_EQ(run.snapshots.size(), 4u);
    const Snapshot& redo = run.snapshots[2];
    EXPECT_EQ(redo.event, "line");
    EXPECT_EQ(redo.at(17, 1, 15), "Redo from start");
    EXPECT_EQ(redo.cursorRow, 18);
    EXPECT_EQ(redo.cursorCol, 1);
    EXPECT_EQ(run.status, 0);  // the answer given after the refusal is the choice
}

TEST(MainMenu, CrLfIsOneEnter) {
    // Were the LF a second Enter, the menu would read an empty choice.
    TrevantRun run = runHeadless("\r\n3\r\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.snapshots.size(), 3u);
}

struct EditCase {
    const char* name;
    std::string typed;  // ends the program only if the edit leaves "3"
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(MenuEditing, EditingKeysReachTheLineEditor) {
    TrevantRun run = runHeadless("\r" + GetParam().typed + "\r");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.snapshots.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MenuEditing,
                         ::testing::Values(EditCase{"DelByte",
                                                    "4\x7f"
                                                    "3"},
                                           EditCase{"Backspace",
                                                    "4\x08"
                                                    "3"},
                                           EditCase{"EscErases",
                                                    "45\x1b"
                                                    "3"},
                                           EditCase{"LeftThenDel", "34\x1b[D\x1b[3~"},
                                           EditCase{"HomeThenDel", "x3\x1b[H\x1b[3~"},
                                           EditCase{"HomeEndForms", "x3\x1bOH\x1b[3~\x1b[F"},
                                           EditCase{"UnknownSequenceIgnored", "\x1b[A3\x1b[15~"}),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InputEnd, WhileALineIsReadExitsWithThree) {
    TrevantRun run = runHeadless("");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("trevant: "), std::string::npos) << run.err;
    ASSERT_EQ(run.snapshots.size(), 2u);
    EXPECT_EQ(run.snapshots[0].event, "line");
    EXPECT_EQ(run.last().event, "exit");
    EXPECT_EQ(run.last().status, 3);
}

TEST(InputEnd, HalfATypedLineIsNotAnAnswer) {
    TrevantRun run = runHeadless("\r3");
    EXPECT_EQ(run.status, 3);
}

TEST(CtrlBreak, ShowsBreakWaitsForAKeyAndExits130) {
    TrevantRun run = runHeadless("\x03x");
    EXPECT_EQ(run.status, 130) << run.err;
    ASSERT_EQ(run.snapshots.size(), 3u);
    const Snapshot& stop = run.snapshots[1];
    EXPECT_EQ(stop.event, "key");
    EXPECT_TRUE(stop.shows("*Break*"));
    EXPECT_TRUE(stop.shows("Hit any key to return to system"));
    EXPECT_EQ(run.last().event, "exit");
    EXPECT_EQ(run.last().status, 130);
}

TEST(CtrlBreak, AtTheMenuToo) {
    TrevantRun run = runHeadless("\r1\x03\r");
    EXPECT_EQ(run.status, 130);
    ASSERT_EQ(run.snapshots.size(), 4u);
    EXPECT_TRUE(run.snapshots[2].shows("*Break*"));
}

}  // namespace
}  // namespace trevant::testing

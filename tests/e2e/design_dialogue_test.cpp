// Whole designs from the menu to the results screen and back, through the real program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/trevant_run.h"

namespace trevant::testing {
namespace {

const std::string kOhm = "\u03A9";

bool isMainMenu(const Snapshot& s) {
    return s.event == "line" && s.mode == "text" && s.cursorRow == 15 && s.cursorCol == 39 &&
           s.at(9, 20, 40) == "    (1) Positive voltage regulation.    ";
}

// The snapshot of the results screen: the one graphics wait of a design.
const Snapshot* resultsScreen(const TrevantRun& run) {
    for (const Snapshot& s : run.snapshots) {
        if (s.mode == "graphics" && s.event == "line") return &s;
    }
    return nullptr;
}

void expectParameterSteps(const TrevantRun& run) {
    ASSERT_GE(run.snapshots.size(), 5u);
    EXPECT_EQ(run.snapshots[2].cursorRow, 7);  // voltage
    EXPECT_EQ(run.snapshots[2].cursorCol, 44);
    EXPECT_EQ(run.snapshots[3].cursorRow, 10);  // current
    EXPECT_EQ(run.snapshots[3].cursorCol, 59);
    EXPECT_EQ(run.snapshots[4].cursorRow, 13);  // tolerance
    EXPECT_EQ(run.snapshots[4].cursorCol, 52);
}

// `length` characters at a row and column of the results screen.
struct Shown {
    int row, col;
    std::size_t length;
    std::string text;
};

// A pixel of the results picture and its colour number.
struct Pixel {
    int x, y, colour;
};

struct Design {
    const char* name;
    const char* typed;
    std::vector<Shown> parts;   // the values the parts list shows, and pin labels
    std::vector<Pixel> pixels;  // the plus sign's upright, on the non-inverting input
};

void PrintTo(const Design& d, std::ostream* os) {
    *os << d.name;
}

class DesignFromTheMenu : public ::testing::TestWithParam<Design> {};

TEST_P(DesignFromTheMenu, ShowsItsPartsListAndComesBack) {
    TrevantRun run = runHeadless(GetParam().typed);
    EXPECT_EQ(run.status, 0) << run.err;
    expectParameterSteps(run);
    const Snapshot* results = resultsScreen(run);
    ASSERT_NE(results, nullptr) << "no results screen";
    EXPECT_EQ(results->text.size(), 30u);
    EXPECT_TRUE(results->attr.empty());
    EXPECT_TRUE(results->rowContains(1, "ZELVORA - TREVANT"));
    for (const Shown& s : GetParam().parts) {
        EXPECT_EQ(results->at(s.row, s.col, s.length), s.text)
            << "row " << s.row << " col " << s.col;
    }
    EXPECT_EQ(results->at(30, 20, 43), " Press <ENTER> to return to the MAIN MENU. ");
    EXPECT_EQ(results->cursorRow, 30);
    EXPECT_EQ(results->cursorCol, 63);
    ASSERT_TRUE(results->png);
    const IndexedImage& picture = *results->png;
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_EQ(picture.palette.at(14), kPalette[14]);  // the parts list's yellow
    for (const Pixel& p : GetParam().pixels) {
        EXPECT_EQ(picture.indices.at(p.y * picture.width + p.x), p.colour)
            << "(" << p.x << ", " << p.y << ")";
    }

    // Enter brings the text-mode menu back, fully redrawn; then 3 ends the program.
    ASSERT_EQ(run.snapshots.size(), 8u);
    EXPECT_TRUE(isMainMenu(run.snapshots[6])) << run.snapshots[6].json;
    ASSERT_TRUE(run.snapshots[6].png);
    EXPECT_EQ(run.snapshots[6].png->height, 400);
    EXPECT_EQ(run.last().event, "exit");
}

INSTANTIATE_TEST_SUITE_P(BothPolarities, DesignFromTheMenu,
                         ::testing::Values(Design{"Positive",
                                                  "\r1\r12\r5\r5\r\r3\r",
                                                  {{16, 60, 2, "R1"},
                                                   {16, 66, 6, " 120 " + kOhm},
                                                   {17, 66, 7, " 150 K" + kOhm},
                                                   {22, 67, 6, "2N3055"},
                                                   {23, 67, 6, "2N3904"},
                                                   {24, 66, 13, " 15 to 22 Vdc"},
                                                   {25, 66, 7, " 12 Vdc"},
                                                   {26, 66, 7, " 5 amps"},
                                                   {28, 67, 6, "NE531N"},
                                                   {10, 33, 1, "3"},
                                                   {14, 33, 1, "2"}},
                                                  {{242, 170, 15}, {242, 228, 1}}},
                                           Design{"Negative",
                                                  "\r2\r-12\r5\r5\r\r3\r",
                                                  {{22, 67, 6, "2N3791"},
                                                   {23, 67, 6, "2N3906"},
                                                   {24, 67, 8, "- 15 Vdc"},
                                                   {25, 66, 7, "-12 Vdc"},
                                                   {10, 33, 1, "2"},
                                                   {14, 33, 1, "3"}},
                                                  {{242, 170, 1}, {242, 228, 15}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesignDialogue, RejectedAnswersBeepAndAreAskedAgain) {
    TrevantRun run = runHeadless("\r1\r25\r12\r0\r5\r5\r\r3\r");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.snapshots.size(), 7u);
    EXPECT_EQ(run.snapshots[3].beeps, 1);  // voltage again after 25
    EXPECT_EQ(run.snapshots[3].cursorRow, 7);
    EXPECT_EQ(run.snapshots[5].beeps, 2);  // current again after 0
    EXPECT_EQ(run.snapshots[5].cursorRow, 10);
    EXPECT_NE(resultsScreen(run), nullptr);
}

TEST(DesignDialogue, MAtAPromptGoesStraightBackToTheMenu) {
    TrevantRun run = runHeadless("\r1\rm\r3\r");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.snapshots.size(), 5u);
    EXPECT_TRUE(isMainMenu(run.snapshots[3])) << run.snapshots[3].json;
    EXPECT_EQ(resultsScreen(run), nullptr);
}

TEST(DesignDialogue, TwoDesignsInARow) {
    TrevantRun run = runHeadless("\r1\r12\r5\r5\r\r2\r-9\r2\r10\r\r3\r");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.of("line").size(), 12u);
}

TEST(DesignDialogue, InputEndingAtTheResultsScreenExitsWithThree) {
    TrevantRun run = runHeadless("\r1\r12\r5\r5\r");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("trevant: "), std::string::npos);
    EXPECT_EQ(run.last().mode, "graphics");
    EXPECT_EQ(run.last().status, 3);
}

TEST(DesignDialogue, AMissingInstallFolderStopsWithPathNotFound) {
    std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("trevant-empty-c-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    TrevantRun run = runTrevant({"--headless", "--drive-c", empty.string()}, "\r1\r12\r5\r5\rx");
    std::filesystem::remove_all(empty);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Path not found"), std::string::npos) << run.err;
    ASSERT_GE(run.snapshots.size(), 2u);
    const Snapshot& stop = run.snapshots[run.snapshots.size() - 2];
    EXPECT_EQ(stop.event, "key");
    EXPECT_TRUE(stop.shows("Path not found"));
    EXPECT_TRUE(stop.shows("Hit any key to return to system"));
    EXPECT_EQ(run.last().status, 1);
}

}  // namespace
}  // namespace trevant::testing

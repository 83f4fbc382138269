#include "console/snapshot_format.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace trevant {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(SnapshotJson, TextModeWaitingForALine) {
    Screen s;
    s.cursorRow = 25;
    s.cursorCol = 55;
    s.fg = 15;
    s.bg = 1;
    EXPECT_EQ(snapshotJson(s, 1, "line"),
              "{\"seq\": 1, \"event\": \"line\", \"mode\": \"text\", \"cursor\": {\"row\": 25, "
              "\"col\": 55}, \"colors\": {\"fg\": 15, \"bg\": 1}, \"beeps\": 0}\n");
}

TEST(SnapshotJson, GraphicsExitCarriesTheStatus) {
    Screen s;
    s.mode = ScreenMode::Graphics;
    s.beeps = 3;
    s.fg = 14;
    EXPECT_EQ(snapshotJson(s, 12, "exit", 130),
              "{\"seq\": 12, \"event\": \"exit\", \"mode\": \"graphics\", \"cursor\": {\"row\": "
              "1, \"col\": 1}, \"colors\": {\"fg\": 14, \"bg\": 0}, \"beeps\": 3, \"status\": "
              "130}\n");
}

TEST(SnapshotText, EveryRowIsEightyCharactersOfUtf8) {
    Screen s;
    s.cell(1, 1).ch = 201;   // a frame corner
    s.cell(1, 80).ch = 234;  // the ohm sign
    s.cell(2, 1).ch = 0;
    s.cell(2, 2).ch = 255;
    s.cell(25, 3).ch = 'Z';
    std::vector<std::string> rows = lines(snapshotText(s));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "\u2554" + std::string(78, ' ') + "\u03A9");
    EXPECT_EQ(rows[1], std::string(80, ' '));
    EXPECT_EQ(rows[24], "  Z" + std::string(77, ' '));
    EXPECT_EQ(snapshotText(s).back(), '\n');
}

TEST(SnapshotText, GraphicsModeHasThirtyRows) {
    Screen s;
    s.mode = ScreenMode::Graphics;
    s.cell(30, 80).ch = 'x';
    std::vector<std::string> rows = lines(snapshotText(s));
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[29], std::string(79, ' ') + "x");
}

TEST(SnapshotAttributes, BackgroundThenForegroundInUpperCaseHex) {
    Screen s;
    s.cell(1, 1) = Cell{' ', 15, 1};
    s.cell(1, 2) = Cell{' ', 0, 3};
    s.cell(25, 80) = Cell{' ', 14, 9};  // a bright background shows as its dark half
    std::vector<std::string> rows = lines(snapshotAttributes(s));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 6), "1F3007");
    EXPECT_EQ(rows[0].size(), 160u);
    EXPECT_EQ(rows[24].substr(156), "071E");
}

}  // namespace
}  // namespace trevant

#include "console/pen_moves.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace trevant {
namespace {

struct GoodMove {
    const char* text;
    PenMove move;
    friend std::ostream& operator<<(std::ostream& os, const GoodMove& m) { return os << m.text; }
};

class PenMoveGood : public ::testing::TestWithParam<GoodMove> {};

TEST_P(PenMoveGood, ParsesToItsOffset) {
    EXPECT_EQ(parsePenMove(GetParam().text), GetParam().move);
}

INSTANTIATE_TEST_SUITE_P(PenMoves, PenMoveGood,
                         ::testing::Values(GoodMove{"U5", {0, -5}}, GoodMove{"D220", {0, 220}},
                                           GoodMove{"L100", {-100, 0}}, GoodMove{"R400", {400, 0}},
                                           GoodMove{"E15", {15, -15}}, GoodMove{"F5", {5, 5}},
                                           GoodMove{"G10", {-10, 10}}, GoodMove{"H5", {-5, -5}},
                                           GoodMove{"d20", {0, 20}}, GoodMove{"h3", {-3, -3}},
                                           GoodMove{"R0", {0, 0}}, GoodMove{"D007", {0, 7}}));

class PenMoveBad : public ::testing::TestWithParam<std::string> {};

TEST_P(PenMoveBad, ThrowsNamingTheString) {
    const std::string text = GetParam();
    try {
        parsePenMove(text);
        FAIL() << "accepted \"" << text << "\"";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + text + "\""), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(PenMoves, PenMoveBad,
                         ::testing::Values("", "X5", "M10,10", "R", "R-5", "R+5", "R 5", " R5",
                                           "R5 ", "R5x", "RR5", "5R", "R5D5", "R99999999999", "B"));

}  // namespace
}  // namespace trevant

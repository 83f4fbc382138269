// Whatever arrives on standard input, the program ends by one of its own ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "e2e/trevant_run.h"

namespace trevant::testing {
namespace {

// Mostly what a user types at this program, with raw bytes and sequences mixed in; whole
// answers now and then, so the dialogue gets as far as the results screen.
// clang-format off
const std::vector<std::string> kPieces = {
    "1", "2", "3", "5", "12", "-", ".", "E", "m", "x", " ", ",", "\"", "\r", "\r", "\n",
    "\x7f", "\x1b", "\x1b[D", "\x1b[C", "\x1b[3~", "\x1b[2~", "\x1bOH", "\x1b[F", "\xc3\xa9",
    "\xff", "\x80", "\x1b[99999999999999~", "\r1\r12\r5\r5\r", "\r2\r-9\r3\r10\r"};
// clang-format on

std::string randomKeys(std::mt19937& random, std::size_t length) {
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> raw(0, 255);
    std::string keys;
    while (keys.size() < length) {
        if (random() % 8 == 0) {
            keys.push_back(static_cast<char>(raw(random)));
        } else {
            keys += kPieces[pick(random)];
        }
    }
    return keys;
}

TEST(RandomInput, AlwaysEndsWithAStatusOfItsOwn) {
    const std::set<int> statuses = {0, 1, 3, 130};
    std::mt19937 random(1987);
    for (int round = 0; round < 24; ++round) {
        std::string keys = randomKeys(random, 600);
        // Some rounds without Break, which would otherwise end most of them early.
        if (round % 3 == 0) keys.erase(std::remove(keys.begin(), keys.end(), '\x03'), keys.end());
        TrevantRun run = runTrevant({"--headless"}, keys, round % 4 == 0);
        EXPECT_TRUE(statuses.count(run.status)) << "status " << run.status << "\n" << run.err;
        if (round % 4 == 0) {
            ASSERT_FALSE(run.snapshots.empty());
            EXPECT_EQ(run.last().event, "exit");
            EXPECT_EQ(run.last().status, run.status);
        }
    }
}

}  // namespace
}  // namespace trevant::testing

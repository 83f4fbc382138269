// The terminal's display decisions as a table: a state, an event, and the state and
// drawing that follow.
#include "frontends/terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/terminal_session.h"

namespace trevant {
namespace {

constexpr DisplayState kNothing{};
constexpr DisplayState kCells{true, false, Shown::Cells};
constexpr DisplayState kPicture{true, true, Shown::Picture};
constexpr DisplayState kNoticeOverCells{true, false, Shown::Notice};
constexpr DisplayState kNoticeOverPicture{true, true, Shown::Notice};

// An 80x25 terminal, one too small for either screen, and one that does not tell.
constexpr Redraw kFits{25, 80, 25, 80};
constexpr Redraw kBigger{50, 132, 31, 80};
constexpr Redraw kTooShort{24, 80, 25, 80};
constexpr Redraw kTooNarrow{31, 79, 31, 80};
constexpr Redraw kUntold{0, 0, 25, 80};

struct Transition {
    const char* what;
    DisplayState from;
    DisplayEvent event;
    DisplayStep to;
};

const Transition kTransitions[] = {
    {"nothing to draw before the first screen", kNothing, kFits, {kNothing, false, Shown::Nothing}},
    {"a screen taken is drawn by the redraw that follows",
     kNothing,
     ScreenTaken{false},
     {{true, false, Shown::Nothing}, false, Shown::Nothing}},
    {"cells that fit", {true, false, Shown::Nothing}, kFits, {kCells, true, Shown::Cells}},
    {"the picture that fits",
     {true, true, Shown::Nothing},
     kBigger,
     {kPicture, false, Shown::Picture}},
    {"a terminal that does not tell its size is taken to fit",
     kPicture,
     kUntold,
     {kPicture, false, Shown::Picture}},
    {"too short for the cells", kCells, kTooShort, {kNoticeOverCells, true, Shown::Notice}},
    {"too narrow for the picture: it is taken away for the notice",
     kPicture,
     kTooNarrow,
     {kNoticeOverPicture, true, Shown::Notice}},
    {"enlarged again: the picture comes back",
     kNoticeOverPicture,
     kBigger,
     {kPicture, false, Shown::Picture}},
    {"enlarged again: the cells come back", kNoticeOverCells, kFits, {kCells, true, Shown::Cells}},
    {"the text screen after the picture: the picture goes",
     kPicture,
     ScreenTaken{false},
     {{true, false, Shown::Picture}, false, Shown::Nothing}},
    {"the next screen taken while the notice shows keeps it until the redraw",
     kNoticeOverCells,
     ScreenTaken{true},
     {kNoticeOverPicture, false, Shown::Nothing}},
};

TEST(TerminalDisplay, EveryTransitionOfTheTable) {
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(t.what);
        const DisplayStep step = nextDisplay(t.from, t.event);
        EXPECT_EQ(step.state, t.to.state);
        EXPECT_EQ(step.erasePicture, t.to.erasePicture);
        EXPECT_EQ(step.draw, t.to.draw);
    }
}

// Keys are dropped while the notice hides the screen, all but Ctrl+C; at other times none.
TEST(TerminalDisplay, KeysDroppedOnlyWhileTheNoticeShows) {
    for (const DisplayState& state : {kNothing, kCells, kPicture}) {
        EXPECT_FALSE(dropsKey(state, KeyType::Character));
        EXPECT_FALSE(dropsKey(state, KeyType::Enter));
    }
    for (const DisplayState& state : {kNoticeOverCells, kNoticeOverPicture}) {
        EXPECT_TRUE(dropsKey(state, KeyType::Character));
        EXPECT_TRUE(dropsKey(state, KeyType::Enter));
        EXPECT_FALSE(dropsKey(state, KeyType::Break));
    }
}

// Stops and continues taken together count as the last of them: a stop a later continue
// answered is not acted on, a run of stops stops once; the other signals keep their order.
TEST(TerminalSignals, StopsAndContinuesMergedIntoTheLast) {
    using S = TerminalSignal;
    const struct {
        std::vector<S> taken, acted;
    } cases[] = {
        {{}, {}},
        {{S::Resize, S::Interrupt}, {S::Resize, S::Interrupt}},
        {{S::Stop, S::Continue, S::Stop, S::Continue}, {S::Continue}},
        {{S::Stop, S::Resize, S::Stop}, {S::Resize, S::Stop}},
        {{S::Continue, S::Stop, S::Terminate}, {S::Stop, S::Terminate}},
    };
    for (const auto& c : cases) EXPECT_EQ(mergedJobControl(c.taken), c.acted);
}

}  // namespace
}  // namespace trevant

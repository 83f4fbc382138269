#include "review/transients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "console/decimal_text.h"

namespace trevant {
namespace {

// wrdata's two columns for a waveform v(t), every 0.2 us from 0 to `end`.
template <typename Wave>
std::string samples(Wave v, double end) {
    std::string text;
    for (int k = 0; k * 0.2e-6 <= end + 1e-12; ++k) {
        const double t = k * 0.2e-6;
        text += " " + generalText(t, 9) + " " + generalText(v(t), 9) + "\n";
    }
    return text;
}

// The four events' files for known waveforms, each event at its own time in its own run:
// the start-up rising to 12 V; a dip of 0.1 V after the load step that dies away in
// 50 us; an oscillation of 0.4 V peak to peak at 200 kHz that never dies after the load
// falls back, its run stopped a quarter of the way into the window; the input step, after
// which nothing moves. `sign` -1 for a negative design.
std::map<std::string, std::string> knownRuns(double sign) {
    const double pi = std::numbers::pi, lead = kEventLead;
    const double window = kTransientWindow, look = kOscillationLook;
    const auto start = [&](double t) { return sign * 12 * (1 - std::exp(-t / 20e-6)); };
    const auto dip = [&](double t) {
        return sign * (t < lead ? 12 : 12 - 0.1 * std::exp(-(t - lead) / 10e-6));
    };
    const auto ring = [&](double t) {
        return sign * (t < lead ? 12 : 12 + 0.2 * std::sin(2 * pi * 200e3 * (t - lead)));
    };
    const auto flat = [&](double) { return sign * 12; };
    return {{transientFile(0, false), samples(start, window)},
            {transientFile(1, false), samples(dip, lead + window)},
            {transientFile(2, true), samples(ring, lead + look)},
            {transientFile(3, false), samples(flat, lead + window)}};
}

TEST(Transients, DipSettlingAndOscillationOfEachEvent) {
    for (const double sign : {1.0, -1.0}) {
        const auto r = readTransients(knownRuns(sign), {});
        ASSERT_TRUE(r);
        ASSERT_EQ(r->events.size(), 4u);
        const TransientEvent& start = r->events[0];
        EXPECT_NEAR(start.before, 12, 1e-6);
        ASSERT_TRUE(start.settle);
        EXPECT_NEAR(*start.settle, 20e-6 * std::log(1000.0), 2e-6);  // within 0.1 %
        const TransientEvent& step = r->events[1];
        EXPECT_NEAR(step.before, 12, 1e-6);
        EXPECT_NEAR(step.dip, 0.1, 0.002);
        EXPECT_FALSE(step.oscillates);
        ASSERT_TRUE(step.settle);
        // Timed from the step, not from the start of its run.
        EXPECT_NEAR(*step.settle, 10e-6 * std::log(0.1 / 0.012), 2e-6);
        const TransientEvent& back = r->events[2];
        EXPECT_TRUE(back.oscillates);
        EXPECT_FALSE(back.settle);
        EXPECT_NEAR(back.peakToPeak, 0.4, 0.01);
        EXPECT_NEAR(back.frequency, 200e3, 10e3);
        EXPECT_FALSE(r->events[3].oscillates);
        ASSERT_TRUE(r->events[3].settle);
        EXPECT_EQ(*r->events[3].settle, 0);

        // The waveform places event k from k windows on; the stopped event leaves the
        // rest of its window empty, and a negative design's stays signed.
        EXPECT_LE(r->waveform.size(), 2100u);
        bool inStopped = false, pastStopped = false;
        for (const auto& [t, v] : r->waveform) {
            EXPECT_GE(v * sign, 0);
            inStopped = inStopped || (t > 2 * kTransientWindow && t < 2.2 * kTransientWindow);
            pastStopped = pastStopped || (t > 2.3 * kTransientWindow && t < 3 * kTransientWindow);
        }
        EXPECT_TRUE(inStopped);
        EXPECT_FALSE(pastStopped);
    }
}

// A run that is missing, or that ended before its window (or, stopped, before the point
// where an oscillation may stop it), gives no report rather than figures read off a part.
TEST(Transients, AnEventMissingOrCutShortGivesNoReport) {
    auto missing = knownRuns(1);
    missing.erase(transientFile(3, false));
    EXPECT_FALSE(readTransients(missing, {}));

    auto cut = knownRuns(1);
    cut[transientFile(1, false)] = samples([](double) { return 12.0; }, 0.5e-3);
    EXPECT_FALSE(readTransients(cut, {}));

    auto stoppedTooSoon = knownRuns(1);
    stoppedTooSoon[transientFile(2, true)] =
        samples([](double) { return 12.0; }, kEventLead + kOscillationLook / 2);
    EXPECT_FALSE(readTransients(stoppedTooSoon, {}));
}

}  // namespace
}  // namespace trevant

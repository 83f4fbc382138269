#include "review/transients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "console/decimal_text.h"

namespace trevant {
namespace {

// wrdata's two columns for a waveform v(t), every 0.2 us over the four windows.
template <typename Wave>
std::string samples(Wave v) {
    std::string text;
    for (int k = 0; k <= 20000; ++k) {
        const double t = k * 0.2e-6;
        text += " " + generalText(t, 9) + " " + generalText(v(t), 9) + "\n";
    }
    return text;
}

// Each event read off a known waveform: the start-up rising to 12 V, a dip of 0.1 V after
// the load step that dies away in 50 us, an oscillation of 0.4 V peak to peak at 20 kHz
// that never dies after the load falls back, and a negative design's output read in
// magnitudes.
TEST(Transients, DipSettlingAndOscillationOfEachEvent) {
    const double pi = std::numbers::pi;
    const auto wave = [pi](double t) {
        if (t < 1e-3) return 12 * (1 - std::exp(-t / 20e-6));
        if (t < 2e-3) return 12 - 0.1 * std::exp(-(t - 1e-3) / 10e-6);
        if (t < 3e-3) return 12 + 0.2 * std::sin(2 * pi * 20e3 * (t - 2e-3));
        return 12.0;
    };
    for (const double sign : {1.0, -1.0}) {
        const auto r = readTransients(samples([&](double t) { return sign * wave(t); }), {});
        ASSERT_TRUE(r);
        ASSERT_EQ(r->events.size(), 4u);
        const TransientEvent& start = r->events[0];
        EXPECT_NEAR(start.before, 12, 1e-6);
        ASSERT_TRUE(start.settle);
        EXPECT_NEAR(*start.settle, 20e-6 * std::log(1000.0), 2e-6);  // within 0.1 %
        const TransientEvent& step = r->events[1];
        EXPECT_NEAR(step.dip, 0.1, 0.002);
        EXPECT_FALSE(step.oscillates);
        ASSERT_TRUE(step.settle);
        EXPECT_NEAR(*step.settle, 10e-6 * std::log(0.1 / 0.012), 2e-6);
        const TransientEvent& back = r->events[2];
        EXPECT_TRUE(back.oscillates);
        EXPECT_FALSE(back.settle);
        EXPECT_NEAR(back.peakToPeak, 0.4, 0.01);
        EXPECT_NEAR(back.frequency, 20e3, 1e3);
        EXPECT_FALSE(r->events[3].oscillates);
        EXPECT_LE(r->waveform.size(), 2100u);
    }
    EXPECT_FALSE(readTransients(" 0 1\n 1e-6 1\n", {}));  // a run cut short
}

}  // namespace
}  // namespace trevant

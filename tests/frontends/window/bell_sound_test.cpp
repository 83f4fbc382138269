#include "frontends/window/bell_sound.h"

#include <gtest/gtest.h>

namespace trevant {
namespace {

TEST(BellSquareWave, IsASquareWaveOfTheGivenPitchAndLength) {
    // 1000 Hz at 8000 samples a second: periods of 8 samples, 4 high then 4 low.
    auto wave = squareWave(8000, 1000.0, 0.01, 0.0, 100);
    ASSERT_EQ(wave.size(), 80u);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        EXPECT_EQ(wave[i], (i % 8) < 4 ? 100 : -100) << "sample " << i;
    }
}

TEST(BellSquareWave, EndsInTheGivenSilence) {
    auto wave = squareWave(8000, 1000.0, 0.01, 0.005, 100);
    ASSERT_EQ(wave.size(), 120u);
    for (std::size_t i = 80; i < wave.size(); ++i) EXPECT_EQ(wave[i], 0) << "sample " << i;
}

TEST(BellSquareWave, KeepsItsPitchWhenThePeriodIsNotWholeSamples) {
    // 896 Hz at 44100: about 49.2 samples a period; count the rising edges over a second.
    auto wave = squareWave(44100, 896.0, 1.0, 0.0, 1000);
    int rises = 0;
    for (std::size_t i = 1; i < wave.size(); ++i) rises += wave[i - 1] < 0 && wave[i] > 0;
    EXPECT_NEAR(rises, 896, 1);
}

}  // namespace
}  // namespace trevant

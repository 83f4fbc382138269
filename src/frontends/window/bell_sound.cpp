#include "frontends/window/bell_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace trevant {

namespace {

constexpr int kSampleRate = 44100;
constexpr double kFrequency = 896.0;  // the PC BIOS beep: 1193182 Hz / 1331
constexpr double kToneSeconds = 0.2;
constexpr double kGapSeconds = 0.05;
constexpr std::int16_t kAmplitude = 6000;  // a fifth of full scale: audible, not harsh
// Time for the device's own buffer to play out after the queue has emptied.
constexpr std::uint64_t kDrainMarginMs = 60;
// A program that ends right after a bell still lets it sound, but never waits longer.
constexpr std::uint64_t kLongestFinalWaitMs = 300;

const std::vector<std::int16_t>& bellSamples() {
    static const std::vector<std::int16_t> samples =
        squareWave(kSampleRate, kFrequency, kToneSeconds, kGapSeconds, kAmplitude);
    return samples;
}

}  // namespace

std::vector<std::int16_t> squareWave(int sampleRate, double frequency, double seconds,
                                     double gapSeconds, std::int16_t amplitude) {
    auto toneCount = static_cast<std::size_t>(std::lround(sampleRate * seconds));
    auto gapCount = static_cast<std::size_t>(std::lround(sampleRate * gapSeconds));
    std::vector<std::int16_t> out(toneCount + gapCount, 0);
    for (std::size_t i = 0; i < toneCount; ++i) {
        // Position within the current period, in samples; the first half is high.
        double inPeriod = std::fmod(static_cast<double>(i) * frequency, sampleRate);
        out[i] = inPeriod < sampleRate / 2.0 ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return out;
}

BellSound::~BellSound() {
    if (device_ != 0) {
        auto wait = std::min<std::uint64_t>(static_cast<std::uint64_t>(millisUntilQuiet()),
                                            kLongestFinalWaitMs);
        SDL_Delay(static_cast<Uint32>(wait));
        closeDevice();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BellSound::ring() {
    if (!openDevice()) return;
    const auto& samples = bellSamples();
    auto bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    if (SDL_QueueAudio(device_, samples.data(), bytes) != 0) return;
    ++tonesQueued_;
    std::uint64_t queuedSamples = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
    std::uint64_t bufferMs = 1000u * spec_.samples / static_cast<unsigned>(spec_.freq);
    quietAt_ = SDL_GetTicks64() + 1000u * queuedSamples / static_cast<unsigned>(spec_.freq) +
               bufferMs + kDrainMarginMs;
}

int BellSound::millisUntilQuiet() const {
    if (device_ == 0) return -1;
    std::uint64_t now = SDL_GetTicks64();
    return quietAt_ > now ? static_cast<int>(quietAt_ - now) : 0;
}

void BellSound::releaseIfQuiet() {
    if (device_ == 0) return;
    std::uint64_t now = SDL_GetTicks64();
    if (now < quietAt_) return;
    if (SDL_GetQueuedAudioSize(device_) > 0) {
        quietAt_ = now + kDrainMarginMs;  // the device fell behind; look again shortly
        return;
    }
    closeDevice();
}

bool BellSound::openDevice() {
    if (device_ != 0) return true;
    if (unavailable_) return false;
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            unavailable_ = true;
            return false;
        }
        subsystemStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // No changes allowed: SDL converts, so the queued samples are always in this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (device_ == 0) {
        // Once a device has failed to open it is not tried again: each attempt can stall.
        unavailable_ = true;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void BellSound::closeDevice() {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace trevant

#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

namespace trevant {

// One bell: a PC-speaker square wave at `frequency` Hz for `seconds`, then `gapSeconds`
// of silence so that bells in a row stay apart. Signed 16-bit mono samples.
std::vector<std::int16_t> squareWave(int sampleRate, double frequency, double seconds,
                                     double gapSeconds, std::int16_t amplitude);

// The bell through SDL audio. The device is opened on the first bell and closed again
// once the tone has played, so no audio thread runs while the program waits for a key.
// Where no audio device exists the bell is silent and nothing else changes.
class BellSound {
public:
    BellSound() = default;
    BellSound(const BellSound&) = delete;
    BellSound& operator=(const BellSound&) = delete;
    ~BellSound();

    void ring();
    // Milliseconds until the device may be closed; -1 while no device is open.
    int millisUntilQuiet() const;
    // Closes the device if everything queued has played.
    void releaseIfQuiet();

private:
    friend class WindowProbe;  // the tests' count of the bells whose samples were accepted

    bool openDevice();
    void closeDevice();

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool subsystemStarted_ = false;
    bool unavailable_ = false;
    std::uint64_t quietAt_ = 0;  // SDL_GetTicks64() when the queue will have played
    unsigned tonesQueued_ = 0;   // bells whose samples the audio layer accepted
};

}  // namespace trevant

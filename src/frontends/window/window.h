#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/frontend.h"

namespace trevant {

// What the window holds, read back from it: 0xRRGGBB pixels, row by row.
struct WindowShot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// The console in an SDL2 window, as a VGA monitor shows it: the picture scaled by a whole
// number, centred in black, the bell as a short tone. Waits for keys with SDL_WaitEvent,
// so it uses no CPU while idle. Closing the window counts as Ctrl+Break.
class WindowFrontend : public Frontend {
public:
    // Throws std::runtime_error with a readable message when no display is available.
    WindowFrontend();
    ~WindowFrontend() override;

    void present(const Screen& screen) override;
    Key nextKey() override;
    void bell() override;

    // For tests and tools: the window's contents as last presented.
    WindowShot readBack();
    // Bells whose tone the audio layer accepted (none where there is no audio device).
    unsigned tonesQueued() const;
    // The SDL window id, so that a test can resize the window or post events to it.
    std::uint32_t windowId() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The SDL2 window front end. Throws std::runtime_error with a readable message when no
// display is available.
std::unique_ptr<Frontend> createWindowFrontend();

}  // namespace trevant

#pragma once

#include <cstdint>
#include <vector>

#include "frontends/window/window.h"

namespace trevant {

// What the window holds, read back from it: 0xRRGGBB pixels, row by row.
struct WindowShot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// The tests' look into a window front end.
class WindowProbe {
public:
    explicit WindowProbe(WindowFrontend& window) : window_(window) {}
    // The window's contents as last presented.
    WindowShot readBack();
    // Bells whose tone the audio layer accepted (none where there is no audio device).
    unsigned tonesQueued() const;
    // The SDL window id, so that a test can resize the window or post events to it.
    std::uint32_t windowId() const;

private:
    WindowFrontend& window_;
};

}  // namespace trevant

#pragma once

#include <memory>

#include "console/frontend.h"

namespace trevant {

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

private:
    friend class WindowProbe;  // the tests' look at what the window shows
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The SDL2 window front end. Throws std::runtime_error with a readable message when no
// display is available.
std::unique_ptr<Frontend> createWindowFrontend();

}  // namespace trevant

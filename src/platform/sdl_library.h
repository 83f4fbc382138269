#pragma once

#include "platform/lazy_library.h"

namespace trevant {

// SDL2, loaded when the window first needs it (lazy_library.h): a run in the terminal or
// headless then never maps SDL and the fifty-odd libraries it pulls in (X11, Wayland,
// PulseAudio, D-Bus ...), which would cost it milliseconds at start-up and megabytes of
// memory. The SDL functions the program calls are defined in sdl_library.cpp.
LazyLibrary& sdlLibrary();

// Loads the library if it is not loaded yet. Throws std::runtime_error with the loader's
// reason when it cannot be loaded; an SDL function called then throws the same.
inline void loadSdl() {
    sdlLibrary().require();
}

}  // namespace trevant

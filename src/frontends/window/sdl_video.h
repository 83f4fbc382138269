#pragma once

namespace trevant {

// SDL's video subsystem for as long as this object lives. Throws std::runtime_error with
// a readable message when there is no display to show a window on, including when SDL
// would quietly fall back to a driver that shows nothing.
class SdlVideo {
public:
    SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();
};

}  // namespace trevant

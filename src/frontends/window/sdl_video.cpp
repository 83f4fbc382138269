#include "frontends/window/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/sdl_library.h"

namespace trevant {

namespace {

// Drivers that open no visible window. SDL tries them last, so without a display it would
// otherwise start and then wait for keys nobody can type.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whoever names such a driver in SDL_VIDEODRIVER wants it, window unseen or not.
bool askedFor(std::string_view driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && lowered(wanted).find(driver) != std::string::npos;
}

std::runtime_error noDisplay(const std::string& why) {
    return std::runtime_error("cannot open the window: no display available (" + why + ")");
}

void setHints() {
    // Sitting at a prompt is no reason to keep the monitor awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A few presents a screen need no GPU, and the software renderer works on every
    // display, remote ones included. SDL_RENDER_DRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Left to itself SDL would put that software picture through OpenGL after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Whether a Wayland display could be reached: without XDG_RUNTIME_DIR only one named by
// its full path in WAYLAND_DISPLAY can.
bool waylandReachable() {
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return (display != nullptr && display[0] == '/') || (runtime != nullptr && runtime[0] != '\0');
}

// Where no Wayland display can be reached, SDL is not to try one: libwayland would say
// so on standard error before the program could say there is no display. Whoever names
// drivers in SDL_VIDEODRIVER gets those.
void skipWaylandIfUnreachable() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr || waylandReachable()) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver == nullptr || std::string_view(driver) == "wayland") continue;
        others += (others.empty() ? "" : ",") + std::string(driver);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

// SDL keeps some state of its own until SDL_Quit; let it go once no subsystem is left.
void quitIfIdle() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

SdlVideo::SdlVideo() {
    loadSdl();
    setHints();
    skipWaylandIfUnreachable();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = SDL_GetError();
        quitIfIdle();
        throw noDisplay(why);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver != nullptr ? driver : "";
    if (showsNothing(name) && !askedFor(name)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        quitIfIdle();
        throw noDisplay("no X11 or Wayland display found; DISPLAY is not set or not reachable");
    }
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    quitIfIdle();
}

}  // namespace trevant

#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>

#include "console/screen_picture.h"
#include "console/shown_look.h"
#include "frontends/window/bell_sound.h"
#include "frontends/window/sdl_video.h"
#include "frontends/window/window.h"

namespace trevant {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, WindowDeleter>;

// The window front end's state: window.cpp's, and the tests' probe of what it shows.
struct WindowFrontend::Impl {
    Impl();

    void show(const Screen& screen);
    void upload(const ScreenPicture& picture);
    void drawFrame();
    void redraw();
    bool waitEvent(SDL_Event& event);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void close();

    // Declared first so that it is set up first and shut down last.
    SdlVideo video;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> texture;
    int textureWidth = 0;
    int textureHeight = 0;
    BellSound bellSound;
    ShownLook shown;  // an unchanged screen is not drawn again
    std::deque<Key> pending;
    bool closed = false;
};

}  // namespace trevant

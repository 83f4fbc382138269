#include "frontends/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/screen_picture.h"
#include "frontends/window/window_impl.h"
#include "frontends/window/window_keys.h"
#include "frontends/window/window_layout.h"

namespace trevant {

namespace {

std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error("window: " + what + ": " + SDL_GetError());
}

constexpr int kGraphicsWidth = Screen::kWidth;
constexpr int kGraphicsHeight = Screen::kHeight;

SdlPtr<SDL_Window> openWindow() {
    SDL_Rect usable{0, 0, kGraphicsWidth, kGraphicsHeight + 48};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = initialScale(usable.w, usable.h, kGraphicsWidth, kGraphicsHeight);
    SDL_Window* w = SDL_CreateWindow("TREVANT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kGraphicsWidth * scale, kGraphicsHeight * scale,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w == nullptr) throw sdlFailure("cannot open the window");
    SDL_SetWindowMinimumSize(w, kGraphicsWidth, kGraphicsHeight);
    return SdlPtr<SDL_Window>(w);
}

}  // namespace

WindowFrontend::Impl::Impl() : window(openWindow()) {
    renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) throw sdlFailure("cannot draw into the window");
    SDL_StartTextInput();
    redraw();
}

void WindowFrontend::Impl::show(const Screen& screen) {
    if (!shown.take(screen)) return;
    upload(composePicture(screen));
    redraw();
}

void WindowFrontend::Impl::upload(const ScreenPicture& picture) {
    if (!texture || textureWidth != picture.width || textureHeight != picture.height) {
        texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, picture.width, picture.height));
        if (!texture) throw sdlFailure("cannot hold the picture");
        // Whole-number scaling with nearest pixels keeps every pixel a sharp square.
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
        textureWidth = picture.width;
        textureHeight = picture.height;
    }
    SDL_UpdateTexture(texture.get(), nullptr, picture.argb.data(),
                      picture.width * static_cast<int>(sizeof(std::uint32_t)));
}

void WindowFrontend::Impl::drawFrame() {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    if (!texture) return;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer.get(), &outputWidth, &outputHeight);
    PictureRect r = fitPicture(outputWidth, outputHeight, textureWidth, textureHeight);
    SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target);
}

void WindowFrontend::Impl::redraw() {
    drawFrame();
    SDL_RenderPresent(renderer.get());
}

// Blocks until an event arrives. While a bell is still sounding it wakes once the tone
// is over to let the audio device go, then blocks without a timeout again.
bool WindowFrontend::Impl::waitEvent(SDL_Event& event) {
    for (;;) {
        int quiet = bellSound.millisUntilQuiet();
        if (quiet < 0) return SDL_WaitEvent(&event) == 1;
        if (SDL_WaitEventTimeout(&event, std::max(quiet, 1)) == 1) return true;
        bellSound.releaseIfQuiet();
    }
}

void WindowFrontend::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            if (auto key = keyForKeyDown(event.key.keysym.sym, event.key.keysym.mod)) {
                pending.push_back(*key);
            }
            break;
        case SDL_TEXTINPUT:
            for (Key key : keysForText(event.text.text)) pending.push_back(key);
            break;
        default:
            break;
    }
}

void WindowFrontend::Impl::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!closed) redraw();
            break;
        default:
            break;
    }
}

// The user closed the window: it goes at once, keys typed before no longer count, and
// every key asked for from now on is Ctrl+Break, so the program ends whatever it awaits.
void WindowFrontend::Impl::close() {
    closed = true;
    pending.clear();
    SDL_HideWindow(window.get());
}

WindowFrontend::WindowFrontend() : impl_(std::make_unique<Impl>()) {}
WindowFrontend::~WindowFrontend() = default;

void WindowFrontend::present(const Screen& screen) {
    if (!impl_->closed) impl_->show(screen);
}

Key WindowFrontend::nextKey() {
    for (;;) {
        if (!impl_->pending.empty()) {
            Key key = impl_->pending.front();
            impl_->pending.pop_front();
            return key;
        }
        if (impl_->closed) return Key::of(KeyType::Break);
        SDL_Event event;
        if (!impl_->waitEvent(event)) return Key::of(KeyType::EndOfInput);
        impl_->handle(event);
    }
}

void WindowFrontend::bell() {
    impl_->bellSound.ring();
}

std::unique_ptr<Frontend> createWindowFrontend() {
    return std::make_unique<WindowFrontend>();
}

}  // namespace trevant

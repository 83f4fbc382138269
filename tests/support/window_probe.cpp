#include "support/window_probe.h"

#include <SDL.h>

#include "frontends/window/window_impl.h"

namespace trevant {

WindowShot WindowProbe::readBack() {
    WindowFrontend::Impl& impl = *window_.impl_;
    WindowShot shot;
    impl.drawFrame();
    SDL_GetRendererOutputSize(impl.renderer.get(), &shot.width, &shot.height);
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height);
    SDL_RenderReadPixels(impl.renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot.rgb.data(),
                         shot.width * static_cast<int>(sizeof(std::uint32_t)));
    for (auto& p : shot.rgb) p &= 0xFFFFFFu;
    SDL_RenderPresent(impl.renderer.get());
    return shot;
}

unsigned WindowProbe::tonesQueued() const {
    return window_.impl_->bellSound.tonesQueued_;
}

std::uint32_t WindowProbe::windowId() const {
    return SDL_GetWindowID(window_.impl_->window.get());
}

}  // namespace trevant

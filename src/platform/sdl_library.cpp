#include "platform/sdl_library.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/shared_library.h"

// Every SDL function the program and its tests call. Each is defined below with the
// signature SDL's header declares (a C function cannot be overloaded, so the compiler
// rejects any difference) and forwards to the library through the table.
#define TREVANT_SDL_FUNCTIONS(X)  \
    X(SDL_CloseAudioDevice)       \
    X(SDL_CreateRenderer)         \
    X(SDL_CreateTexture)          \
    X(SDL_CreateWindow)           \
    X(SDL_Delay)                  \
    X(SDL_DestroyRenderer)        \
    X(SDL_DestroyTexture)         \
    X(SDL_DestroyWindow)          \
    X(SDL_GetCurrentVideoDriver)  \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetError)               \
    X(SDL_GetQueuedAudioSize)     \
    X(SDL_GetRendererOutputSize)  \
    X(SDL_GetTicks64)             \
    X(SDL_GetWindowFromID)        \
    X(SDL_GetWindowID)            \
    X(SDL_HideWindow)             \
    X(SDL_InitSubSystem)          \
    X(SDL_OpenAudioDevice)        \
    X(SDL_PauseAudioDevice)       \
    X(SDL_PushEvent)              \
    X(SDL_QueueAudio)             \
    X(SDL_Quit)                   \
    X(SDL_QuitSubSystem)          \
    X(SDL_RenderClear)            \
    X(SDL_RenderCopy)             \
    X(SDL_RenderPresent)          \
    X(SDL_RenderReadPixels)       \
    X(SDL_SetHint)                \
    X(SDL_SetRenderDrawColor)     \
    X(SDL_SetTextureScaleMode)    \
    X(SDL_SetWindowMinimumSize)   \
    X(SDL_SetWindowSize)          \
    X(SDL_StartTextInput)         \
    X(SDL_UpdateTexture)          \
    X(SDL_WaitEvent)              \
    X(SDL_WaitEventTimeout)       \
    X(SDL_WasInit)                \
    X(SDL_getenv)                 \
    X(SDL_strlcpy)

namespace trevant {

namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

struct SdlTable {
#define TREVANT_SDL_SLOT(name) decltype(&::name) name = nullptr;
    TREVANT_SDL_FUNCTIONS(TREVANT_SDL_SLOT)
#undef TREVANT_SDL_SLOT
};

struct Loaded {
    SdlTable table;
    std::string error;  // empty once every function was found
};

Loaded load() {
    Loaded loaded;
    // SDL may leave threads and handlers behind, so it is never unloaded.
    SharedLibrary lib(kLibraryName);
    if (!lib.handle) {
        loaded.error = lib.error;
        return loaded;
    }
#define TREVANT_SDL_LOOKUP(name)                                         \
    if (!lib.lookUp(#name, loaded.table.name) && loaded.error.empty()) { \
        loaded.error = std::string(kLibraryName) + " lacks " #name;      \
    }
    TREVANT_SDL_FUNCTIONS(TREVANT_SDL_LOOKUP)
#undef TREVANT_SDL_LOOKUP
    return loaded;
}

const SdlTable& sdl() {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) throw std::runtime_error("cannot load SDL2: " + loaded.error);
    return loaded.table;
}

}  // namespace

void loadSdl() {
    sdl();
}

}  // namespace trevant

using trevant::sdl;

extern "C" {

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    sdl().SDL_CloseAudioDevice(dev);
}
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return sdl().SDL_CreateRenderer(window, index, flags);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return sdl().SDL_CreateTexture(renderer, format, access, w, h);
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return sdl().SDL_CreateWindow(title, x, y, w, h, flags);
}
void SDL_Delay(Uint32 ms) {
    sdl().SDL_Delay(ms);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    sdl().SDL_DestroyRenderer(renderer);
}
void SDL_DestroyTexture(SDL_Texture* texture) {
    sdl().SDL_DestroyTexture(texture);
}
void SDL_DestroyWindow(SDL_Window* window) {
    sdl().SDL_DestroyWindow(window);
}
const char* SDL_GetCurrentVideoDriver(void) {
    return sdl().SDL_GetCurrentVideoDriver();
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return sdl().SDL_GetDisplayUsableBounds(displayIndex, rect);
}
const char* SDL_GetError(void) {
    return sdl().SDL_GetError();
}
Uint32 SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev) {
    return sdl().SDL_GetQueuedAudioSize(dev);
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return sdl().SDL_GetRendererOutputSize(renderer, w, h);
}
Uint64 SDL_GetTicks64(void) {
    return sdl().SDL_GetTicks64();
}
SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    return sdl().SDL_GetWindowFromID(id);
}
Uint32 SDL_GetWindowID(SDL_Window* window) {
    return sdl().SDL_GetWindowID(window);
}
void SDL_HideWindow(SDL_Window* window) {
    sdl().SDL_HideWindow(window);
}
int SDL_InitSubSystem(Uint32 flags) {
    return sdl().SDL_InitSubSystem(flags);
}
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed_changes) {
    return sdl().SDL_OpenAudioDevice(device, iscapture, desired, obtained, allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    sdl().SDL_PauseAudioDevice(dev, pause_on);
}
int SDL_PushEvent(SDL_Event* event) {
    return sdl().SDL_PushEvent(event);
}
int SDL_QueueAudio(SDL_AudioDeviceID dev, const void* data, Uint32 len) {
    return sdl().SDL_QueueAudio(dev, data, len);
}
void SDL_Quit(void) {
    sdl().SDL_Quit();
}
void SDL_QuitSubSystem(Uint32 flags) {
    sdl().SDL_QuitSubSystem(flags);
}
int SDL_RenderClear(SDL_Renderer* renderer) {
    return sdl().SDL_RenderClear(renderer);
}
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect) {
    return sdl().SDL_RenderCopy(renderer, texture, srcrect, dstrect);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    sdl().SDL_RenderPresent(renderer);
}
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch) {
    return sdl().SDL_RenderReadPixels(renderer, rect, format, pixels, pitch);
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    return sdl().SDL_SetHint(name, value);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return sdl().SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    return sdl().SDL_SetTextureScaleMode(texture, scaleMode);
}
void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    sdl().SDL_SetWindowMinimumSize(window, min_w, min_h);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    sdl().SDL_SetWindowSize(window, w, h);
}
void SDL_StartTextInput(void) {
    sdl().SDL_StartTextInput();
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return sdl().SDL_UpdateTexture(texture, rect, pixels, pitch);
}
int SDL_WaitEvent(SDL_Event* event) {
    return sdl().SDL_WaitEvent(event);
}
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    return sdl().SDL_WaitEventTimeout(event, timeout);
}
Uint32 SDL_WasInit(Uint32 flags) {
    return sdl().SDL_WasInit(flags);
}
char* SDL_getenv(const char* name) {
    return sdl().SDL_getenv(name);
}
size_t SDL_strlcpy(char* dst, const char* src, size_t maxlen) {
    return sdl().SDL_strlcpy(dst, src, maxlen);
}

}  // extern "C"

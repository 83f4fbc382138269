#include "platform/sdl_library.h"

#include <SDL.h>

namespace trevant {

LazyLibrary& sdlLibrary() {
    // Loaded on the first call, and kept to the end of the run as every lazily loaded
    // library is (SDL leaves threads and handlers behind).
    static LazyLibrary library("libSDL2-2.0.so.0", "SDL2");
    return library;
}

}  // namespace trevant

// Every SDL function the program calls, forwarded to the library. (Those that only the
// tests call are forwarded in the tests' support.)
extern "C" {

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_CloseAudioDevice)(dev);
}
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_CreateRenderer)(window, index, flags);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_CreateTexture)(renderer, format, access, w, h);
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_CreateWindow)(title, x, y, w, h, flags);
}
void SDL_Delay(Uint32 ms) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_Delay)(ms);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_DestroyRenderer)(renderer);
}
void SDL_DestroyTexture(SDL_Texture* texture) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_DestroyTexture)(texture);
}
void SDL_DestroyWindow(SDL_Window* window) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_DestroyWindow)(window);
}
const char* SDL_GetCurrentVideoDriver(void) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetCurrentVideoDriver)();
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetDisplayUsableBounds)(displayIndex, rect);
}
int SDL_GetNumVideoDrivers(void) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetNumVideoDrivers)();
}
const char* SDL_GetVideoDriver(int index) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetVideoDriver)(index);
}
const char* SDL_GetError(void) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetError)();
}
Uint32 SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetQueuedAudioSize)(dev);
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetRendererOutputSize)(renderer, w, h);
}
Uint64 SDL_GetTicks64(void) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetTicks64)();
}
void SDL_HideWindow(SDL_Window* window) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_HideWindow)(window);
}
int SDL_InitSubSystem(Uint32 flags) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_InitSubSystem)(flags);
}
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed_changes) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_OpenAudioDevice)(device, iscapture, desired,
                                                                    obtained, allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_PauseAudioDevice)(dev, pause_on);
}
int SDL_QueueAudio(SDL_AudioDeviceID dev, const void* data, Uint32 len) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_QueueAudio)(dev, data, len);
}
void SDL_Quit(void) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_Quit)();
}
void SDL_QuitSubSystem(Uint32 flags) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_QuitSubSystem)(flags);
}
int SDL_RenderClear(SDL_Renderer* renderer) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_RenderClear)(renderer);
}
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_RenderCopy)(renderer, texture, srcrect, dstrect);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_RenderPresent)(renderer);
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_SetHint)(name, value);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_SetRenderDrawColor)(renderer, r, g, b, a);
}
int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_SetTextureScaleMode)(texture, scaleMode);
}
void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_SetWindowMinimumSize)(window, min_w, min_h);
}
void SDL_StartTextInput(void) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_StartTextInput)();
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_UpdateTexture)(texture, rect, pixels, pitch);
}
int SDL_WaitEvent(SDL_Event* event) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_WaitEvent)(event);
}
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_WaitEventTimeout)(event, timeout);
}
Uint32 SDL_WasInit(Uint32 flags) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_WasInit)(flags);
}
char* SDL_getenv(const char* name) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_getenv)(name);
}

}  // extern "C"

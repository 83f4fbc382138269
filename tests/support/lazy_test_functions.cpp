// The functions of the lazily loaded libraries that only the tests call (to read back
// pictures, to drive and resize the window), forwarded to the library like the program's own,
// so that the program itself carries none of them.
#include <SDL.h>
#include <png.h>

#include "platform/png_library.h"
#include "platform/sdl_library.h"

extern "C" {

int png_image_begin_read_from_file(png_imagep image, const char* file_name) {
    return TREVANT_LAZY(trevant::pngLibrary(), png_image_begin_read_from_file)(image, file_name);
}

int png_image_begin_read_from_memory(png_imagep image, png_const_voidp memory, size_t size) {
    return TREVANT_LAZY(trevant::pngLibrary(), png_image_begin_read_from_memory)(image, memory,
                                                                                 size);
}

int png_image_finish_read(png_imagep image, png_const_colorp background, void* buffer,
                          png_int_32 row_stride, void* colormap) {
    return TREVANT_LAZY(trevant::pngLibrary(), png_image_finish_read)(image, background, buffer,
                                                                      row_stride, colormap);
}

void png_image_free(png_imagep image) {
    TREVANT_LAZY(trevant::pngLibrary(), png_image_free)(image);
}

SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetWindowFromID)(id);
}
Uint32 SDL_GetWindowID(SDL_Window* window) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_GetWindowID)(window);
}
int SDL_PushEvent(SDL_Event* event) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_PushEvent)(event);
}
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_RenderReadPixels)(renderer, rect, format, pixels,
                                                                     pitch);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    TREVANT_LAZY(trevant::sdlLibrary(), SDL_SetWindowSize)(window, w, h);
}
size_t SDL_strlcpy(char* dst, const char* src, size_t maxlen) {
    return TREVANT_LAZY(trevant::sdlLibrary(), SDL_strlcpy)(dst, src, maxlen);
}

}  // extern "C"

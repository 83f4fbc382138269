#include "platform/png_library.h"

#include <png.h>

namespace trevant {

LazyLibrary& pngLibrary() {
    static LazyLibrary library("libpng16.so.16", "libpng");
    return library;
}

}  // namespace trevant

// Every libpng function the program calls, forwarded to the library. (Those that only the
// tests call are forwarded in the tests' support.)
extern "C" {

int png_image_write_to_memory(png_imagep image, void* memory,
                              png_alloc_size_t* PNG_RESTRICT memory_bytes, int convert_to_8_bit,
                              const void* buffer, png_int_32 row_stride, const void* colormap) {
    return TREVANT_LAZY(trevant::pngLibrary(), png_image_write_to_memory)(
        image, memory, memory_bytes, convert_to_8_bit, buffer, row_stride, colormap);
}

}  // extern "C"

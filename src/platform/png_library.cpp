// libpng is loaded when the first picture is written or read, not when the program starts:
// only snapshots need it, and a run without them then never maps libpng and zlib. The few
// libpng functions the program calls are defined here, each with the signature png.h
// declares (a C function cannot be overloaded, so the compiler rejects any difference),
// and forward to the library. Should it be missing, they throw std::runtime_error, which
// the callers report like any other failure to write or read a picture.
#include <png.h>

#include <stdexcept>
#include <string>

#include "platform/shared_library.h"

namespace trevant {

namespace {

constexpr const char* kLibraryName = "libpng16.so.16";

struct PngTable {
    decltype(&::png_image_begin_read_from_file) beginReadFromFile = nullptr;
    decltype(&::png_image_begin_read_from_memory) beginReadFromMemory = nullptr;
    decltype(&::png_image_finish_read) finishRead = nullptr;
    decltype(&::png_image_free) free = nullptr;
    decltype(&::png_image_write_to_memory) writeToMemory = nullptr;
};

struct Loaded {
    PngTable table;
    std::string error;  // empty once every function was found
};

Loaded load() {
    Loaded loaded;
    SharedLibrary lib(kLibraryName);
    if (!lib.handle) {
        loaded.error = lib.error;
        return loaded;
    }
    PngTable& t = loaded.table;
    bool ok = lib.lookUp("png_image_begin_read_from_file", t.beginReadFromFile) &&
              lib.lookUp("png_image_begin_read_from_memory", t.beginReadFromMemory) &&
              lib.lookUp("png_image_finish_read", t.finishRead) &&
              lib.lookUp("png_image_free", t.free) &&
              lib.lookUp("png_image_write_to_memory", t.writeToMemory);
    if (!ok) loaded.error = std::string(kLibraryName) + " lacks the simplified API";
    return loaded;
}

const PngTable& png() {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) throw std::runtime_error("cannot load libpng: " + loaded.error);
    return loaded.table;
}

}  // namespace

}  // namespace trevant

using trevant::png;

extern "C" {

int png_image_begin_read_from_file(png_imagep image, const char* file_name) {
    return png().beginReadFromFile(image, file_name);
}

int png_image_begin_read_from_memory(png_imagep image, png_const_voidp memory, size_t size) {
    return png().beginReadFromMemory(image, memory, size);
}

int png_image_finish_read(png_imagep image, png_const_colorp background, void* buffer,
                          png_int_32 row_stride, void* colormap) {
    return png().finishRead(image, background, buffer, row_stride, colormap);
}

void png_image_free(png_imagep image) {
    png().free(image);
}

int png_image_write_to_memory(png_imagep image, void* memory,
                              png_alloc_size_t* PNG_RESTRICT memory_bytes, int convert_to_8_bit,
                              const void* buffer, png_int_32 row_stride, const void* colormap) {
    return png().writeToMemory(image, memory, memory_bytes, convert_to_8_bit, buffer, row_stride,
                               colormap);
}

}  // extern "C"

#include "frontends/snapshot/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/palette.h"
#include "platform/atomic_file.h"

namespace trevant {

namespace {

void checkImage(int width, int height, std::span<const std::uint8_t> indices) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("PNG: bad size " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
    if (indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::runtime_error("PNG: " + std::to_string(indices.size()) + " pixels given for " +
                                 std::to_string(width) + "x" + std::to_string(height));
    }
    // Every colour number fits in four bits unless some byte has a high bit: one OR over
    // the picture, eight bytes at a time, tells, and only then is the culprit looked for.
    std::uint64_t highBits = 0;
    std::size_t i = 0;
    for (; i + 8 <= indices.size(); i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, indices.data() + i, sizeof eight);
        highBits |= eight;
    }
    for (; i < indices.size(); ++i) highBits |= indices[i];
    static_assert(kPalette.size() == 16);
    if ((highBits & 0xF0F0F0F0F0F0F0F0ull) == 0) return;
    for (std::uint8_t index : indices) {
        if (index >= kPalette.size()) {
            throw std::runtime_error("PNG: colour number " + std::to_string(index) +
                                     " outside the 16-colour palette");
        }
    }
}

std::array<png_byte, 3 * kPalette.size()> paletteBytes() {
    std::array<png_byte, 3 * kPalette.size()> bytes{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        bytes[3 * i] = kPalette[i].r;
        bytes[3 * i + 1] = kPalette[i].g;
        bytes[3 * i + 2] = kPalette[i].b;
    }
    return bytes;
}

}  // namespace

// libpng's simplified API reports errors through the image, never by longjmp, so no C++
// frame is skipped. With 16 colour-map entries it writes a 4-bit palette image.
std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           PngCompression compression) {
    checkImage(width, height, indices);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    if (compression == PngCompression::Fast) image.flags = PNG_IMAGE_FLAG_FAST;
    image.colormap_entries = kPalette.size();
    const auto colormap = paletteBytes();
    // Room for the largest PNG the image can make, so that it is compressed once rather
    // than once to learn its size and again to write it. Left uninitialised: only the
    // few pages the PNG fills are ever touched.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<std::uint8_t[]> room(new std::uint8_t[size]);
    if (!png_image_write_to_memory(&image, room.get(), &size, 0, indices.data(), width,
                                   colormap.data())) {
        throw std::runtime_error(std::string("PNG: ") + image.message);
    }
    return std::vector<std::uint8_t>(room.get(), room.get() + size);
}

void writeIndexedPng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> indices) {
    const std::vector<std::uint8_t> bytes =
        encodeIndexedPng(width, height, indices, PngCompression::Fast);
    writeFileAtomically(path, bytes);
}

}  // namespace trevant

#include "support/png_reader.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace trevant {

namespace {

// The simplified API keeps a palette image's own colour map and indices when asked for
// a colour-mapped result, so the numbers read are the numbers written. `image` has been
// begun by the caller; `what` names the source in a fault.
IndexedImage finishReading(png_image& image, bool begun, const std::string& what) {
    const auto fail = [&](const std::string& why) {
        png_image_free(&image);
        return std::runtime_error("cannot read PNG " + what + ": " + why);
    };
    if (!begun) throw fail(image.message);
    if (!(image.format & PNG_FORMAT_FLAG_COLORMAP)) throw fail("not a palette image");
    image.format = PNG_FORMAT_RGB_COLORMAP;
    IndexedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.indices.resize(PNG_IMAGE_SIZE(image));
    std::vector<png_byte> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.indices.data(), 0, colormap.data())) {
        throw fail(image.message);
    }
    for (std::size_t i = 0; i < image.colormap_entries; ++i) {
        out.palette.push_back(Rgb{colormap[3 * i], colormap[3 * i + 1], colormap[3 * i + 2]});
    }
    png_image_free(&image);
    return out;
}

}  // namespace

IndexedImage readIndexedPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool begun = png_image_begin_read_from_file(&image, path.c_str());
    return finishReading(image, begun, path.string());
}

IndexedImage readIndexedPng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool begun = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    return finishReading(image, begun, "data");
}

}  // namespace trevant

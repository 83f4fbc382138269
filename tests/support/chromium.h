#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace trevant::testing {

// Headless Chromium, for the tests that look at a page as a browser shows and prints it.
// Each run gets a fresh profile folder, removed afterwards; --no-sandbox only as root,
// where Chromium refuses to start without it.
class HeadlessChromium {
public:
    // Whether the `chromium` binary is on PATH.
    static bool available();

    // The page at `html` drawn in a window of that size (CSS pixels), as a PNG at
    // `screenshot`, `scale` device pixels to the CSS pixel.
    static bool screenshot(const std::filesystem::path& html, const std::filesystem::path& png,
                           int width, int height, double scale = 1);
    // The page printed to PDF as Chromium prints by default (Letter), without header lines.
    static bool printToPdf(const std::filesystem::path& html, const std::filesystem::path& pdf);

private:
    static bool run(const std::vector<std::string>& args);
};

// An RGB picture read back from a PNG of any colour type.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row

    // How many pixels have exactly this colour.
    std::size_t count(std::uint32_t rgb24) const;
};

RgbImage readRgbPng(const std::filesystem::path& path);

// The pages of a PDF: its /Type /Page objects.
int pdfPageCount(const std::filesystem::path& pdf);

}  // namespace trevant::testing

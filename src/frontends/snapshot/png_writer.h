#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace trevant {

// An indexed PNG of the 16-colour palette: pixel values are colour numbers 0-15, stored
// 4 bits a pixel with the standard VGA palette as the PNG's palette. `indices` holds
// width * height colour numbers row by row. Any fault (a size that does not match, an
// index above 15, a file that cannot be written) is a std::runtime_error saying what.
//
// A picture sent over a terminal line is compressed hard (`PngCompression::Small`); a file
// is written about a third faster for some 20 % more bytes (`PngCompression::Fast`).
enum class PngCompression { Small, Fast };
std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           PngCompression compression = PngCompression::Small);
void writeIndexedPng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> indices);

}  // namespace trevant

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "console/palette.h"

namespace trevant {

// An indexed PNG as read back: its colour numbers row by row and its palette. For the
// tests and tools that check what writeIndexedPng produced.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<Rgb> palette;
};

// Reads a palette PNG without changing its colour numbers; anything else (no such file,
// not a PNG, not a palette image) is a std::runtime_error.
IndexedImage readIndexedPng(const std::filesystem::path& path);
IndexedImage readIndexedPng(std::span<const std::uint8_t> bytes);

}  // namespace trevant

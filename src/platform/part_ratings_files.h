#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "review/part_ratings.h"

namespace trevant {

// Reads the ratings of every part the calculation chooses from DIR/PART.txt and the classes
// from DIR/classes.txt; a missing or bad file is a message naming it and its line.
std::variant<PartRatings, std::string> loadPartRatings(const std::filesystem::path& dir);

// The parts folder the build lays out beside the program, or the installed one.
std::filesystem::path defaultPartsDir(const std::filesystem::path& executable);

}  // namespace trevant

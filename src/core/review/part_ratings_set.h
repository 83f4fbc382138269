#pragma once

#include <functional>
#include <string>
#include <variant>

#include "review/part_ratings.h"

namespace trevant {

// One ratings file as the host read it: `shownName` is how messages name it (its path),
// `error` is empty when `bytes` holds the file.
struct RatingsFileText {
    std::string shownName;
    std::string bytes;
    std::string error;
};

// Reads the ratings file of that name (`2N3055.txt`, `classes.txt`).
using RatingsFileReader = std::function<RatingsFileText(const std::string& fileName)>;

// The ratings of every part the calculation chooses and the classes, each file asked of
// READ; a missing or bad file is a message naming it and its line.
std::variant<PartRatings, std::string> assemblePartRatings(const RatingsFileReader& read);

}  // namespace trevant

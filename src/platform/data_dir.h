#pragma once

#include <filesystem>
#include <string_view>

namespace trevant {

// One of the program's data folders (drive-c, parts, models): the one the build lays out
// beside the program, else the installed one under the install's share/trevant, so an
// installed prefix can move as a whole.
std::filesystem::path programDataDir(const std::filesystem::path& executable,
                                     std::string_view folder);

}  // namespace trevant

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace trevant {

// The models folder the build lays out beside the program (beside drive-c), or the one
// under the install's data directory.
std::filesystem::path defaultModelsDir(const std::filesystem::path& executable);

// The text of DIR/regulator.lib; nothing, and the reason in `error`, when it cannot be read.
std::optional<std::string> readModelLibrary(const std::filesystem::path& dir, std::string& error);

}  // namespace trevant

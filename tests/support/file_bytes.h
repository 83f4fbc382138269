#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace trevant::testing {

// The whole file as its bytes; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace trevant::testing

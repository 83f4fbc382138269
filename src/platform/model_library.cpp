#include "platform/model_library.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace trevant {

std::filesystem::path defaultModelsDir(const std::filesystem::path& executable) {
    const std::filesystem::path dir = executable.parent_path();
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "models", ec)) return dir / "models";
    return dir.parent_path() / "share" / "trevant" / "models";
}

std::optional<std::string> readModelLibrary(const std::filesystem::path& dir, std::string& error) {
    const std::filesystem::path file = dir / "regulator.lib";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the simulation models " + file.string();
        return std::nullopt;
    }
    return text.str();
}

}  // namespace trevant

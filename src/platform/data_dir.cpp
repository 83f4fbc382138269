#include "platform/data_dir.h"

#include <system_error>

namespace trevant {

std::filesystem::path programDataDir(const std::filesystem::path& executable,
                                     std::string_view folder) {
    const std::filesystem::path dir = executable.parent_path();
    const std::filesystem::path beside = dir / folder;
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return dir.parent_path() / "share" / "trevant" / folder;
}

}  // namespace trevant

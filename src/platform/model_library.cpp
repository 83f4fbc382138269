#include "platform/model_library.h"

#include <utility>

#include "platform/data_dir.h"
#include "platform/host_file_no_wait.h"
#include "review/model_library_check.h"

namespace trevant {

std::filesystem::path defaultModelsDir(const std::filesystem::path& executable) {
    return programDataDir(executable, "models");
}

std::optional<std::string> readModelLibrary(const std::filesystem::path& dir, std::string& error) {
    const std::filesystem::path file = dir / "regulator.lib";
    // Read as the series files are, so that nothing in its place can hold the program up.
    HostFileBytes read = readHostFileNoWait(file, std::size_t{16} << 20);
    if (read.status != HostFileBytes::Status::Read) {
        error = "cannot read the simulation models " + file.string() + ": " +
                (read.status == HostFileBytes::Status::TooLarge ? "too large" : read.reason);
        return std::nullopt;
    }
    if (auto refused = modelLibraryRefusal(read.bytes, file.string())) {
        error = "the simulation models: " + *refused;
        return std::nullopt;
    }
    return std::move(read.bytes);
}

}  // namespace trevant

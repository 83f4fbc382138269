#pragma once

#include <filesystem>
#include <string_view>

namespace trevant {

// Drive C: of the original system, mapped onto a host folder. Names are matched without
// regard to case, as DOS did.
class DriveC {
public:
    explicit DriveC(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace trevant

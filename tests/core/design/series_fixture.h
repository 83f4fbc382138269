#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "design/standard_value_search.h"

namespace trevant::testing {

// A scratch folder standing for drive C:, removed again when the test ends.
class TempDrive {
public:
    TempDrive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevant-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~TempDrive() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes `relative` (folders made as needed) with exactly these bytes.
    std::filesystem::path writeBytes(const std::string& relative, const std::string& bytes) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    // Writes `relative` as a series file: one little-endian double per value.
    std::filesystem::path writeSeries(const std::string& relative,
                                      const std::vector<double>& values) {
        return writeBytes(relative, seriesBytes(values));
    }

    static std::string seriesBytes(const std::vector<double>& values) {
        std::string bytes;
        for (double v : values) {
            auto bits = std::bit_cast<std::uint64_t>(v);
            for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(bits >> (8 * i)));
        }
        return bytes;
    }

private:
    std::filesystem::path root_;
};

// The mode that lets the user a test's lookups run as read or search just as `may` says
// (given in the owner's bits). Root may read anything, so as root the lookups run as an
// unprivileged user, one of the others, and the owner keeps every right; any other user
// runs them as the owner, whose own bits are then the ones that count.
inline std::filesystem::perms forTheReader(std::filesystem::perms may) {
    using std::filesystem::perms;
    may &= perms::owner_all;
    if (geteuid() != 0) return may;
    return perms::owner_all | perms(static_cast<unsigned>(may) >> 6);
}

// The message of an error that must have come back.
inline std::string messageOf(const std::optional<SeriesFileError>& error) {
    if (!error) {
        ADD_FAILURE() << "no error came back";
        return {};
    }
    return error->message();
}
inline std::string messageOf(const SeriesValue& found) {
    return messageOf(found.error);
}

inline std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

}  // namespace trevant::testing

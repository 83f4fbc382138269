#include "platform/part_ratings_files.h"

#include <utility>

#include "platform/data_dir.h"
#include "platform/host_file_no_wait.h"
#include "review/part_ratings_set.h"

namespace trevant {

namespace {

constexpr std::size_t kMostRatingsBytes = 1 << 20;

}  // namespace

std::variant<PartRatings, std::string> loadPartRatings(const std::filesystem::path& dir) {
    return assemblePartRatings([&](const std::string& name) {
        // Read as the series files are: a FIFO or a device in its place cannot hold the
        // program up, and a ratings file is a page of text.
        const std::filesystem::path file = dir / name;
        HostFileBytes read = readHostFileNoWait(file, kMostRatingsBytes);
        RatingsFileText text{file.string(), std::move(read.bytes), {}};
        if (read.status == HostFileBytes::Status::TooLarge)
            text.error = text.shownName + ": too large";
        else if (read.status != HostFileBytes::Status::Read)
            text.error = "cannot read " + text.shownName + ": " + read.reason;
        return text;
    });
}

std::filesystem::path defaultPartsDir(const std::filesystem::path& executable) {
    return programDataDir(executable, "parts");
}

}  // namespace trevant

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace trevant {

// A host file read whole, at once: a series file is small, and a read per record would
// cost a system call each.
struct HostFileBytes {
    enum class Status {
        Read,         // `bytes` holds the whole file
        NotReadable,  // missing, no permission, or not a regular file
        TooLarge,     // longer than the reader was allowed to take
    };
    Status status = Status::NotReadable;
    std::string bytes;
    std::string reason;  // why it is NotReadable, where the reader knows ("Permission denied")
};

// Reads the regular file at `path` if it holds at most `maxBytes` bytes.
using HostFileReader = HostFileBytes (*)(const std::filesystem::path& path, std::size_t maxBytes);

// The reader of the standard library: anything but a regular file is refused before it is
// opened, since a FIFO or a device would make the open wait. The program itself uses a
// reader that checks the file it has opened, so nothing swapped in between can block it.
HostFileBytes readHostFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace trevant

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

// Reads the regular file at `path` if it holds at most `maxBytes` bytes. The core reads
// no file of its own: the program passes the platform's reader (readHostFileNoWait), which
// nothing in a file's place can hold up; tests pass theirs.
using HostFileReader = HostFileBytes (*)(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace trevant

#pragma once

#include <filesystem>
#include <string_view>

#include "design/host_file.h"

namespace trevant {

// Drive C: of the original system, mapped onto a host folder: C:\MERIDALE\5RESARY.DAT is
// ROOT/MERIDALE/5RESARY.DAT. Names are matched without regard to case, as DOS did.
class DriveC {
public:
    enum class Status { Found, PathNotFound, FileNotFound, AccessDenied };

    struct Lookup {
        Status status = Status::PathNotFound;
        // The host file when Found; otherwise the host path that was looked for: the
        // entries found so far, then the names of the DOS path as they are spelt there.
        std::filesystem::path hostPath;
    };

    // `reader` reads the files found on the drive; the program passes one that never waits.
    DriveC(std::filesystem::path root, HostFileReader reader)
        : root_(std::move(root)), reader_(reader) {}
    const std::filesystem::path& root() const { return root_; }
    HostFileReader reader() const { return reader_; }

    // The host file for a DOS path such as C:\MERIDALE\5RESARY.DAT. A missing folder on
    // the way (or the root itself) is PathNotFound, a missing last name FileNotFound.
    // A folder on the way that may not be searched is AccessDenied. Only drive C: exists;
    // ".", ".." and names holding a NUL are refused so a path never leaves the root.
    Lookup resolve(std::string_view dosPath) const;

private:
    std::filesystem::path root_;
    HostFileReader reader_;
};

}  // namespace trevant

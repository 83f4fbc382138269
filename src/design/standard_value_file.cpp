#include "design/standard_value_file.h"

namespace trevant {

StandardValueFile::StandardValueFile(const DriveC& driveC, std::string_view dosPath,
                                     ScreenServices& screen)
    : StandardValueFile(hostPathOf(driveC, dosPath, screen), std::string(dosPath), screen) {}

StandardValueFile::StandardValueFile(const std::filesystem::path& hostPath, std::string name,
                                     ScreenServices& screen)
    : name_(std::move(name)), screen_(screen), file_(hostPath) {
    // Found by name but not readable as a file: a folder of that name, or no permission.
    if (!file_.isOpen()) stop("Path/File access error: ");
}

std::filesystem::path StandardValueFile::hostPathOf(const DriveC& driveC, std::string_view dosPath,
                                                    ScreenServices& screen) {
    auto found = driveC.resolve(dosPath);
    switch (found.status) {
        case DriveC::Status::Found:
            return found.hostPath;
        case DriveC::Status::PathNotFound:
            screen.stopWithError("Path not found: " + std::string(dosPath));
        case DriveC::Status::AccessDenied:
            screen.stopWithError("Path/File access error: " + std::string(dosPath));
        case DriveC::Status::FileNotFound:
            break;
    }
    screen.stopWithError("File not found: " + std::string(dosPath));
}

double StandardValueFile::record(std::int64_t n) {
    if (n < 1) screen_.stopWithError("Bad record number");
    return file_.read(n);
}

void StandardValueFile::stop(std::string_view what) {
    screen_.stopWithError(std::string(what) + name_);
}

}  // namespace trevant

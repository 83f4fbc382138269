#include "design/standard_value_file.h"

namespace trevant {

StandardValueFile::StandardValueFile(const DriveC& driveC, std::string_view dosPath)
    : StandardValueFile(driveC.resolve(dosPath), std::string(dosPath)) {}

StandardValueFile::StandardValueFile(const std::filesystem::path& hostPath, std::string name)
    : StandardValueFile(DriveC::Lookup{DriveC::Status::Found, hostPath}, std::move(name)) {}

StandardValueFile::StandardValueFile(DriveC::Lookup found, std::string name)
    : name_(std::move(name)), hostPath_(std::move(found.hostPath)) {
    switch (found.status) {
        case DriveC::Status::PathNotFound:
            openError_ = error(SeriesProblem::PathNotFound);
            return;
        case DriveC::Status::FileNotFound:
            openError_ = error(SeriesProblem::FileNotFound);
            return;
        case DriveC::Status::AccessDenied:
            openError_ = error(SeriesProblem::NotReadable);
            return;
        case DriveC::Status::Found:
            break;
    }
    file_ = RecordFile(hostPath_);
    // Found by name but not readable as a file: a folder of that name, or no permission.
    if (!file_.isOpen()) openError_ = error(SeriesProblem::NotReadable);
}

SeriesFileError StandardValueFile::error(SeriesProblem problem, float target) const {
    return {problem, name_, hostPath_, target};
}

}  // namespace trevant

#include "design/standard_value_file.h"

#include <cmath>
#include <limits>

namespace trevant {

namespace {

// A record the design can take as a resistance: a positive, finite double that stays so
// when it is rounded to single precision, as the design stores it. NaN, infinities, zero
// and negative values are a damaged file, not a design.
bool isResistance(double v) {
    return v > 0 && v <= double(std::numeric_limits<float>::max()) && float(v) > 0;
}

}  // namespace

StandardValueFile::StandardValueFile(const DriveC& driveC, std::string_view dosPath)
    : StandardValueFile(driveC.resolve(dosPath), std::string(dosPath), driveC.reader()) {}

StandardValueFile::StandardValueFile(RecordFile records, std::string name)
    : name_(std::move(name)), file_(std::move(records)) {
    checkRecords();
}

StandardValueFile::StandardValueFile(DriveC::Lookup found, std::string name, HostFileReader reader)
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
    file_ = RecordFile(hostPath_, reader);
    checkRecords();
}

// Found by name but not read: a folder, a FIFO or a device of that name, no permission,
// or far too large; or read, and a record holds no resistance.
void StandardValueFile::checkRecords() {
    switch (file_.status()) {
        case HostFileBytes::Status::NotReadable:
            openError_ = error(SeriesProblem::NotReadable);
            return;
        case HostFileBytes::Status::TooLarge:
            openError_ = error(SeriesProblem::TooLarge);
            return;
        case HostFileBytes::Status::Read:
            break;
    }
    for (std::int64_t n = 1; n <= file_.recordCount(); ++n) {
        if (!isResistance(file_.read(n))) {
            openError_ = error(SeriesProblem::BadValue);
            openError_->record = n;
            return;
        }
    }
}

SeriesFileError StandardValueFile::error(SeriesProblem problem, float target) const {
    return {problem, name_, hostPath_, target};
}

}  // namespace trevant

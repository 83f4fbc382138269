#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "design/drive_c.h"
#include "design/record_file.h"
#include "design/series_file_error.h"

namespace trevant {

// One open series file as the searches see it: its values by record number, and the
// errors that name it.
class StandardValueFile {
public:
    // Opens the DOS path on drive C: and reads it whole, once; openError() tells why when
    // that failed, or names the first record that holds no resistance.
    StandardValueFile(const DriveC& driveC, std::string_view dosPath);
    // Records already in memory, checked as a file's are.
    StandardValueFile(RecordFile records, std::string name);

    const std::optional<SeriesFileError>& openError() const { return openError_; }
    const std::string& name() const { return name_; }
    std::int64_t recordCount() const { return file_.recordCount(); }
    // Record n, n >= 1.
    double record(std::int64_t n) const { return file_.read(n); }

    // The error `problem` of this file.
    SeriesFileError error(SeriesProblem problem, float target = 0) const;

private:
    StandardValueFile(DriveC::Lookup found, std::string name, HostFileReader reader);
    void checkRecords();

    std::string name_;
    std::filesystem::path hostPath_;
    RecordFile file_;
    std::optional<SeriesFileError> openError_;
};

}  // namespace trevant

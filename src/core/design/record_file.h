#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "design/host_file.h"

namespace trevant {

// A series file by record number: 8-byte little-endian binary64 records, numbered from 1,
// no header. The file is read whole when it is opened and its records then come from
// memory, so opening it again is what takes a change to the file into account.
class RecordFile {
public:
    static constexpr std::int64_t kRecordSize = 8;
    // Far more than any table of standard values needs (E192 from a milliohm to a teraohm is
    // under 3000 records, 24 KB), yet a file read whole at this size still takes a moment:
    // anything larger is no series file, and is refused rather than read into memory.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    RecordFile() = default;  // no file: not open, no records
    // Reads `hostPath` with `reader`; status() tells whether that worked.
    RecordFile(const std::filesystem::path& hostPath, HostFileReader reader);
    // Records held in memory, as a file of these bytes would give them.
    static RecordFile fromBytes(std::string bytes);

    HostFileBytes::Status status() const { return status_; }
    // Records holding at least one byte of the file; a short last record counts.
    std::int64_t recordCount() const { return recordCount_; }
    // Record n (n >= 1). Bytes past the end of the file read as zero, so a record wholly
    // past the end is 0.0 and a short last record is zero-padded.
    double read(std::int64_t n) const;

private:
    HostFileBytes::Status status_ = HostFileBytes::Status::NotReadable;
    std::string bytes_;
    std::int64_t recordCount_ = 0;
};

}  // namespace trevant

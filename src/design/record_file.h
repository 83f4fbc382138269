#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace trevant {

// A host file read by record number: 8-byte little-endian binary64 records, numbered from
// 1, no header. Every read goes to the file, so nothing is cached between reads.
class RecordFile {
public:
    static constexpr std::int64_t kRecordSize = 8;

    RecordFile() = default;  // no file: not open, no records
    // Opens `hostPath` for reading only; isOpen() tells whether that worked.
    explicit RecordFile(const std::filesystem::path& hostPath);

    bool isOpen() const { return open_; }
    // Records holding at least one byte of the file; a short last record counts.
    std::int64_t recordCount() const { return recordCount_; }
    // Record n (n >= 1). Bytes past the end of the file read as zero, so a record wholly
    // past the end is 0.0 and a short last record is zero-padded.
    double read(std::int64_t n);

private:
    std::ifstream in_;
    std::int64_t nextRecord_ = 1;  // where the stream stands: reading on needs no seek
    bool open_ = false;
    std::int64_t recordCount_ = 0;
};

}  // namespace trevant

#include "design/record_file.h"

#include <cassert>
#include <cstring>

namespace trevant {

RecordFile::RecordFile(const std::filesystem::path& hostPath, HostFileReader reader) {
    HostFileBytes file = reader(hostPath, kMaxBytes);
    if (file.status == HostFileBytes::Status::Read) {
        *this = fromBytes(std::move(file.bytes));
    } else {
        status_ = file.status;
    }
}

RecordFile RecordFile::fromBytes(std::string bytes) {
    RecordFile file;
    file.status_ = HostFileBytes::Status::Read;
    file.recordCount_ = static_cast<std::int64_t>((bytes.size() + kRecordSize - 1) / kRecordSize);
    file.bytes_ = std::move(bytes);
    return file;
}

double RecordFile::read(std::int64_t n) const {
    assert(n >= 1);
    std::uint64_t bits = 0;
    if (n <= recordCount_) {
        const auto first = static_cast<std::size_t>(n - 1) * kRecordSize;
        // Little-endian: the last byte is the most significant; past the end reads as zero.
        for (std::size_t i = kRecordSize; i-- > 0;) {
            const std::size_t at = first + i;
            const auto byte = at < bytes_.size() ? static_cast<unsigned char>(bytes_[at]) : 0u;
            bits = (bits << 8) | byte;
        }
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace trevant

#include "design/record_file.h"

#include <array>
#include <cassert>
#include <cstring>

namespace trevant {

RecordFile::RecordFile(const std::filesystem::path& hostPath) : in_(hostPath, std::ios::binary) {
    std::error_code ec;
    if (!in_ || !std::filesystem::is_regular_file(hostPath, ec)) return;
    auto bytes = std::filesystem::file_size(hostPath, ec);
    if (ec) return;
    open_ = true;
    recordCount_ = static_cast<std::int64_t>((bytes + kRecordSize - 1) / kRecordSize);
}

double RecordFile::read(std::int64_t n) {
    assert(n >= 1);
    std::array<unsigned char, kRecordSize> bytes{};
    if (open_ && n <= recordCount_) {
        // The searches read on record after record; a seek would throw the stream's
        // buffer away each time and make every record a read from the system.
        if (n != nextRecord_ || !in_) {
            in_.clear();
            in_.seekg((n - 1) * kRecordSize);
        }
        in_.read(reinterpret_cast<char*>(bytes.data()), kRecordSize);
        nextRecord_ = n + 1;
        // A short read leaves the rest of the record zero, as past the end.
    }
    std::uint64_t bits = 0;
    for (int i = kRecordSize - 1; i >= 0; --i) bits = (bits << 8) | bytes[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace trevant

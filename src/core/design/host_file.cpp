#include "design/host_file.h"

#include <fstream>
#include <system_error>

namespace trevant {

HostFileBytes readHostFile(const std::filesystem::path& path, std::size_t maxBytes) {
    using Status = HostFileBytes::Status;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return {Status::NotReadable, {}, ec ? ec.message() : "not a regular file"};
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {Status::NotReadable, {}, {}};
    if (size > maxBytes) return {Status::TooLarge, {}, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Status::NotReadable, {}, {}};
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    // Read to the end rather than to the size taken: the file may have changed since.
    static constexpr std::size_t kChunk = 1 << 16;
    char chunk[kChunk];
    while (in) {
        in.read(chunk, kChunk);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return {Status::TooLarge, {}, {}};
    }
    if (in.bad()) return {Status::NotReadable, {}, {}};
    return {Status::Read, std::move(bytes), {}};
}

}  // namespace trevant

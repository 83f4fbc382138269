#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "design/host_file.h"

namespace trevant::testing {

// The reader the core's tests pass where the program passes the platform's (which they may
// not link): a regular file of at most `maxBytes` read whole through the standard library.
// The platform's tests hold the two to the same answers.
inline HostFileBytes readTestFile(const std::filesystem::path& path, std::size_t maxBytes) {
    using Status = HostFileBytes::Status;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {Status::NotReadable, {}, {}};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {Status::NotReadable, {}, {}};
    if (size > maxBytes) return {Status::TooLarge, {}, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Status::NotReadable, {}, {}};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {Status::NotReadable, {}, {}};
    if (bytes.size() > maxBytes) return {Status::TooLarge, {}, {}};
    return {Status::Read, std::move(bytes), {}};
}

}  // namespace trevant::testing

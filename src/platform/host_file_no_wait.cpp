#include "platform/host_file_no_wait.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace trevant {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Appends what is left of the file, which should end after `expected` bytes; false on a
// read error. The first read asks for one byte more than that, so a file as long as it was
// said to be takes one read and the read that finds its end; only a file that has grown
// since is read on in chunks.
bool readToEnd(int fd, std::string& bytes, std::size_t expected, std::size_t maxBytes) {
    static constexpr std::size_t kChunk = 1 << 16;
    while (bytes.size() <= maxBytes) {
        const std::size_t at = bytes.size();
        const std::size_t want = at <= expected ? expected + 1 - at : kChunk;
        bytes.resize(at + want);
        const ssize_t got = ::read(fd, bytes.data() + at, want);
        bytes.resize(at + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) return false;
    }
    return true;
}

}  // namespace

HostFileBytes readHostFileNoWait(const std::filesystem::path& path, std::size_t maxBytes) {
    using Status = HostFileBytes::Status;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return {Status::NotReadable, {}, std::strerror(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {Status::NotReadable, {}, std::strerror(errno)};
    if (S_ISDIR(info.st_mode)) return {Status::NotReadable, {}, std::strerror(EISDIR)};
    if (!S_ISREG(info.st_mode)) return {Status::NotReadable, {}, "not a regular file"};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {Status::TooLarge, {}, {}};
    const auto expected = static_cast<std::size_t>(info.st_size);
    std::string bytes;
    bytes.reserve(expected + 1);
    // To the end rather than to the size taken: the file may have changed since.
    if (!readToEnd(fd.get(), bytes, expected, maxBytes)) {
        return {Status::NotReadable, {}, std::strerror(errno)};
    }
    if (bytes.size() > maxBytes) return {Status::TooLarge, {}, {}};
    return {Status::Read, std::move(bytes), {}};
}

}  // namespace trevant

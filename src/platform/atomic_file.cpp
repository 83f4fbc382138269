#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace trevant {

namespace {

// What stands in a target's place that is not written over, in words; empty for a
// regular file.
std::string notRegular(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    return "not a regular file";
}

// A name for the temporary file, short whatever the target's name: a target as long as
// a name may be still has room beside it.
std::string temporaryName(unsigned attempt) {
    static unsigned counter = 0;
    const auto clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long long mix = clock ^ (static_cast<unsigned long long>(::getpid()) << 32) ^
                             (++counter * 0x9e3779b97f4a7c15ULL) ^ attempt;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".trevant-";
    for (int i = 0; i < 10; ++i, mix /= 36) name += kDigits[mix % 36];
    return name + ".tmp";
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    const std::filesystem::path parent = target.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

std::string cannotWrite(const std::filesystem::path& path, int error) {
    return "cannot write " + path.string() + ": " + std::strerror(error);
}

bool namesOneFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a.lexically_normal() == b.lexically_normal();
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec);
    return ec ? a.lexically_normal() == b.lexically_normal() : ca == cb;
}

AtomicFile::AtomicFile(const std::filesystem::path& target) : shown_(target), target_(target) {
    // The name itself first, then what a symbolic link names: asked the other way round, a
    // file another run puts in place between the two questions would look like a link to
    // nothing.
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) fail(errno);
    if (exists && S_ISLNK(info.st_mode) && ::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) fail(errno);
        throw AtomicFileError("cannot write " + shown_.string() +
                              ": a symbolic link to nothing, not a regular file");
    }
    if (exists) {
        if (const std::string what = notRegular(info.st_mode); !what.empty()) {
            throw AtomicFileError("cannot write " + shown_.string() + ": " + what);
        }
        if (::access(target.c_str(), W_OK) != 0) fail(errno);
        // Through a symbolic link: the file it names is replaced, the link stays.
        char resolved[PATH_MAX];
        if (::realpath(target.c_str(), resolved)) target_ = resolved;
    }
    const std::filesystem::path folder = folderOf(target_);
    for (unsigned attempt = 0; fd_ < 0; ++attempt) {
        temp_ = folder / temporaryName(attempt);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            const int error = errno;
            temp_.clear();
            fail(error);
        }
    }
    if (exists) ::fchmod(fd_, info.st_mode & 07777);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFile::write(std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::write(std::span<const std::uint8_t> bytes) {
    write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void AtomicFile::commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    temp_.clear();
}

void AtomicFile::fail(int error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    throw AtomicFileError(cannotWrite(shown_, error));
}

namespace {

// The ending signals held while a file is written, so that one arriving meanwhile ends
// the program only once the file is whole or its temporary file removed.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
        ::pthread_sigmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const SignalsHeld held;
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    writeFileAtomically(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace trevant

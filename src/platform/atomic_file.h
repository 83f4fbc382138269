#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trevant {

// The one way the program writes a file. Every file it writes (snapshots, --png,
// --report, --netlist, an SVG, a KiCad file, the simulation deck, ...) goes through
// here and nowhere else:
//
//     writeFileAtomically(path, bytes);          // the whole file at once, or
//
//     AtomicFile file(path);                     // a file written in pieces:
//     file.write(piece); file.write(more);
//     file.commit();                             // nothing is there until this
//
// The bytes go to a new temporary file in the target's own folder, which is then
// renamed over the target: a reader (or another run writing the same name) sees the old
// file whole or the new one whole, never a part; on any failure (a full disk, a quota,
// a name too long) the temporary file is removed and the old file stands as it was, and
// writeFileAtomically holds the ending signals (Ctrl+C, SIGTERM, ...) until it is done so
// that no temporary file is left behind by one either. Only a regular file (through a symbolic link
// to one too) or a name that does not exist yet is written: a FIFO, a device or a folder in the
// target's place is refused at once, never opened. A file replaced keeps its permissions; a
// read-only one is refused as it would be written in place. Every failure is an AtomicFileError
// whose message is "cannot write PATH: REASON", the reason strerror's.
class AtomicFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& target);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    void write(std::span<const std::uint8_t> bytes);
    // Closes the temporary file and renames it over the target.
    void commit();

private:
    [[noreturn]] void fail(int error);

    std::filesystem::path shown_;   // the name given, for messages
    std::filesystem::path target_;  // where the file goes (a symbolic link followed)
    std::filesystem::path temp_;
    int fd_ = -1;
};

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);
void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Whether two names given for files to write name one file (the same name spelt two ways,
// through a symbolic link, or a hard link to it), so that one would replace the other.
bool namesOneFile(const std::filesystem::path& a, const std::filesystem::path& b);

// "cannot write PATH: REASON" for the errno value `error`: for the few places that report
// a write failure of their own (standard output).
std::string cannotWrite(const std::filesystem::path& path, int error);

}  // namespace trevant

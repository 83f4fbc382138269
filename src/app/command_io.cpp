#include "app/command_io.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "app/options.h"
#include "platform/atomic_file.h"
#include "platform/host_file_no_wait.h"

namespace trevant {

bool writeOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void writeError(std::string_view prefix, std::string_view message) {
    std::string line(prefix);
    line += ": ";
    line += message;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

std::filesystem::path executablePath(const char* argv0) {
    // Asked once for each kind of file read from beside the program; it never moves.
    static const std::filesystem::path exe = [argv0] {
        std::error_code ec;
        std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::absolute(argv0, ec) : link;
    }();
    return exe;
}

std::optional<std::string> oneFileTwice(std::initializer_list<NamedFile> files) {
    for (auto a = files.begin(); a != files.end(); ++a) {
        for (auto b = a + 1; a->file && b != files.end(); ++b) {
            if (b->file && namesOneFile(*a->file, *b->file)) {
                return std::string(a->option) + " and " + std::string(b->option) + " both name " +
                       *b->file;
            }
        }
    }
    return std::nullopt;
}

DriveC driveCFor(const std::optional<std::string>& dir, const char* argv0) {
    return DriveC(dir ? std::filesystem::path(*dir) : defaultDriveCRoot(executablePath(argv0)),
                  readHostFileNoWait);
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace trevant

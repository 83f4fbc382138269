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

namespace {

// The length of the UTF-8 character at the start of `text` that is neither a control
// nor malformed, else 0.
std::size_t printableCharacter(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    const std::size_t length = lead >= 0xf0 && lead < 0xf5   ? 4
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                                                             : 0;
    if (length == 0 || text.size() < length) return 0;
    std::uint32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool c1 = code >= 0x80 && code < 0xa0;
    const bool surrogate = code >= 0xd800 && code < 0xe000;
    if (code < least[length] || code > 0x10ffff || c1 || surrogate) return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t n = printableCharacter(text);
        const char c = text.front();
        if (n > 0 && c != '\\') {
            out += text.substr(0, n);
            text.remove_prefix(n);
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
        text.remove_prefix(1);
    }
    return out;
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

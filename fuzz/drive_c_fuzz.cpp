// Any DOS path against a small drive: whatever it resolves to lies inside the drive's
// folder, exists, and is named by the path's own names, up to case.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "design/drive_c.h"
#include "platform/host_file_no_wait.h"

namespace {

namespace fs = std::filesystem;

fs::path& driveRoot() {
    static fs::path root;
    return root;
}

void removeDrive() {
    std::error_code ec;
    fs::remove_all(driveRoot(), ec);
}

void check(bool ok) {
    if (!ok) std::abort();
}

bool hasNulOrDots(const fs::path& relative) {
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (name == "." || name == ".." || name.find('\0') != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "trevant-fuzz-drive-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    driveRoot() = pattern;
    for (const char* file : {"MERIDALE/1RESARY.DAT", "MERIDALE/POTARRAY.DAT", "MERIDALE/Sub/x",
                             "lower/a.dat", "lower/A.DAT", "top.txt"}) {
        fs::create_directories((driveRoot() / file).parent_path());
        std::ofstream(driveRoot() / file) << "x";
    }
    std::atexit(removeDrive);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view dosPath(reinterpret_cast<const char*>(data), size);
    const trevant::DriveC driveC(driveRoot(), trevant::readHostFileNoWait);
    const trevant::DriveC::Lookup found = driveC.resolve(dosPath);
    if (found.status != trevant::DriveC::Status::Found) return 0;
    const fs::path relative = found.hostPath.lexically_relative(driveRoot());
    check(!relative.empty() && *relative.begin() != "..");
    check(!hasNulOrDots(relative));
    std::error_code ec;
    check(fs::exists(found.hostPath, ec));
    // As many names as the path holds, each the same up to case.
    std::string names;
    for (const auto& part : relative) names += "\\" + part.string();
    std::string_view rest = dosPath;
    if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
    std::string expected;
    bool separator = true;
    for (char ch : rest) {
        const bool isSeparator = ch == '\\' || ch == '/';
        if (!isSeparator && separator) expected += '\\';
        if (!isSeparator) expected += ch;
        separator = isSeparator;
    }
    check(names.size() == expected.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch; };
        check(upper(names[i]) == upper(expected[i]));
    }
    return 0;
}

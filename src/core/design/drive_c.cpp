#include "design/drive_c.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace trevant {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    }
    return true;
}

// The names of a DOS path below the drive, or nullopt when it cannot name anything on C:.
std::optional<std::vector<std::string>> componentsOf(std::string_view dosPath) {
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        if (upperAscii(dosPath[0]) != 'C') return std::nullopt;
        dosPath.remove_prefix(2);
    }
    std::vector<std::string> names;
    while (!dosPath.empty()) {
        auto end = dosPath.find_first_of("\\/");
        std::string_view name = dosPath.substr(0, end);
        // A NUL would cut the host name short where the system reads it, so "..\0" would
        // pass as a name here and still climb out of the root there.
        if (name == "." || name == ".." || name.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        if (!name.empty()) names.emplace_back(name);
        if (end == std::string_view::npos) break;
        dosPath.remove_prefix(end + 1);
    }
    return names;
}

// Whether the folder could not be searched, rather than held no such name.
bool denied(const std::error_code& ec) {
    return ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
}

struct Entry {
    std::optional<std::filesystem::path> path;
    bool accessDenied = false;
};

// The entry of `folder` called `name`: the exact spelling if it exists, otherwise the
// smallest (so always the same) of the spellings that differ only in case.
Entry findEntry(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec)) return {folder / name};
    if (denied(ec)) return {std::nullopt, true};
    std::optional<std::string> best;
    std::filesystem::directory_iterator it(folder, ec);
    for (std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name) && (!best || entry < *best)) best = entry;
    }
    if (denied(ec)) return {std::nullopt, true};
    if (!best) return {};
    return {folder / *best};
}

}  // namespace

namespace {

std::filesystem::path withRest(std::filesystem::path at, const std::vector<std::string>& names,
                               std::size_t from) {
    for (std::size_t i = from; i < names.size(); ++i) at /= names[i];
    return at;
}

}  // namespace

DriveC::Lookup DriveC::resolve(std::string_view dosPath) const {
    auto names = componentsOf(dosPath);
    std::error_code ec;
    if (!names) return {Status::PathNotFound, root_};
    if (!std::filesystem::is_directory(root_, ec)) {
        return {Status::PathNotFound, withRest(root_, *names, 0)};
    }
    if (names->empty()) return {Status::FileNotFound, root_};
    std::filesystem::path at = root_;
    for (std::size_t i = 0; i < names->size(); ++i) {
        bool last = i + 1 == names->size();
        auto next = findEntry(at, (*names)[i]);
        if (next.accessDenied) return {Status::AccessDenied, withRest(at, *names, i)};
        if (!next.path) {
            return {last ? Status::FileNotFound : Status::PathNotFound, withRest(at, *names, i)};
        }
        if (!last && !std::filesystem::is_directory(*next.path, ec)) {
            return {Status::PathNotFound, withRest(*next.path, *names, i + 1)};
        }
        at = *next.path;
    }
    return {Status::Found, at};
}

}  // namespace trevant

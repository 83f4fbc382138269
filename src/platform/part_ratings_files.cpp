#include "platform/part_ratings_files.h"

#include <array>
#include <string_view>

#include "platform/host_file_no_wait.h"
#include "review/design_review.h"

namespace trevant {

namespace {

constexpr std::size_t kMostRatingsBytes = 1 << 20;

constexpr std::array<std::string_view, 4> kTransistors{"2N3055", "2N3791", "2N3904", "2N3906"};

template <typename Parse>
std::variant<std::monostate, std::string> readInto(const std::filesystem::path& file, Parse parse) {
    // Read as the series files are: a FIFO or a device in its place cannot hold the
    // program up, and a ratings file is a page of text.
    const HostFileBytes read = readHostFileNoWait(file, kMostRatingsBytes);
    if (read.status == HostFileBytes::Status::TooLarge) return file.string() + ": too large";
    if (read.status != HostFileBytes::Status::Read) return "cannot read " + file.string();
    const auto parsed = parse(read.bytes);
    if (const auto* error = std::get_if<RatingsError>(&parsed)) {
        const std::string where = error->line > 0 ? ":" + std::to_string(error->line) : "";
        return file.string() + where + ": " + error->message;
    }
    return std::monostate{};
}

}  // namespace

std::variant<PartRatings, std::string> loadPartRatings(const std::filesystem::path& dir) {
    PartRatings ratings;
    const auto load = [&](std::string_view name, auto parse, auto store) -> std::string {
        const auto result =
            readInto(dir / (std::string(name) + ".txt"), [&](const std::string& text) {
                auto parsed = parse(text);
                if (const auto* value = std::get_if<0>(&parsed)) store(*value);
                return parsed;
            });
        const auto* error = std::get_if<std::string>(&result);
        return error ? *error : std::string{};
    };
    for (std::string_view part : kTransistors) {
        const std::string error = load(
            part, parseTransistorRatings,
            [&](const TransistorRatings& r) { ratings.transistors.emplace(std::string(part), r); });
        if (!error.empty()) return error;
    }
    std::string error = load(kOpAmpPartNumber, parseOpAmpRatings, [&](const OpAmpRatings& r) {
        ratings.opAmps.emplace(std::string(kOpAmpPartNumber), r);
    });
    if (error.empty()) {
        error =
            load("classes", parsePartClasses, [&](const PartClasses& c) { ratings.classes = c; });
    }
    if (!error.empty()) return error;
    return ratings;
}

std::filesystem::path defaultPartsDir(const std::filesystem::path& executable) {
    const std::filesystem::path dir = executable.parent_path();
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "parts", ec)) return dir / "parts";
    return dir.parent_path() / "share" / "trevant" / "parts";
}

}  // namespace trevant

#include "review/part_ratings_set.h"

#include <array>
#include <string_view>

#include "review/design_review.h"

namespace trevant {

namespace {

constexpr std::array<std::string_view, 8> kTransistors{"2N3055", "2N3791", "2N3904", "2N3906",
                                                       "BD139",  "BD140",  "TIP41C", "TIP42C"};
constexpr std::array<std::string_view, 1> kDiodes{"1N4001"};

// Parses one file into STORE; the message names the file and, where known, its line.
template <typename Parse, typename Store>
std::string parseInto(const RatingsFileReader& read, std::string_view part, Parse parse,
                      Store store) {
    const RatingsFileText file = read(std::string(part) + ".txt");
    if (!file.error.empty()) return file.error;
    const auto parsed = parse(file.bytes);
    if (const auto* error = std::get_if<RatingsError>(&parsed)) {
        const std::string where = error->line > 0 ? ":" + std::to_string(error->line) : "";
        return file.shownName + where + ": " + error->message;
    }
    store(std::get<0>(parsed));
    return {};
}

}  // namespace

std::variant<PartRatings, std::string> assemblePartRatings(const RatingsFileReader& read) {
    PartRatings ratings;
    for (std::string_view part : kTransistors) {
        const std::string error = parseInto(
            read, part, parseTransistorRatings,
            [&](const TransistorRatings& r) { ratings.transistors.emplace(std::string(part), r); });
        if (!error.empty()) return error;
    }
    for (std::string_view part : kDiodes) {
        const std::string error =
            parseInto(read, part, parseDiodeRatings,
                      [&](const DiodeRatings& r) { ratings.diodes.emplace(std::string(part), r); });
        if (!error.empty()) return error;
    }
    std::string error =
        parseInto(read, kOpAmpPartNumber, parseOpAmpRatings,
                  [&](const OpAmpRatings& r) { ratings.opAmps.emplace(kOpAmpPartNumber, r); });
    if (error.empty()) {
        error = parseInto(read, "classes", parsePartClasses,
                          [&](const PartClasses& c) { ratings.classes = c; });
    }
    if (!error.empty()) return error;
    return ratings;
}

}  // namespace trevant

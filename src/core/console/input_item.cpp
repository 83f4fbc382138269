#include "console/input_item.h"

namespace trevant {
namespace {

bool onlyBlanks(std::string_view rest) {
    return rest.find_first_not_of(' ') == rest.npos;
}

std::optional<std::string> quotedItem(std::string_view afterQuote) {
    const std::size_t close = afterQuote.find('"');
    if (close == afterQuote.npos) return std::string(afterQuote);
    if (!onlyBlanks(afterQuote.substr(close + 1))) return std::nullopt;
    return std::string(afterQuote.substr(0, close));
}

}  // namespace

std::optional<std::string> inputItem(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == line.npos) return std::string();
    line.remove_prefix(start);
    if (line.front() == '"') return quotedItem(line.substr(1));
    if (line.find(',') != line.npos) return std::nullopt;
    return std::string(line.substr(0, line.find_last_not_of(' ') + 1));
}

}  // namespace trevant

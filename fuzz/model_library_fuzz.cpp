// A models library as anyone might edit it. Beyond not crashing: a library taken holds no
// line the simulator would run as a command, and none with a control byte.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "review/model_library_check.h"

namespace {

// Whether a line taken is one a models library may hold.
bool harmless(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::any_of(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
        })) {
        return false;
    }
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '.') return true;
    std::string word(line.substr(start, line.find_first_of(" \t", start) - start));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == ".model" || word == ".subckt" || word == ".ends" || word == ".param";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto refusal = trevant::modelLibraryRefusal(text, "regulator.lib");
    if (refusal) {
        if (!refusal->starts_with("regulator.lib")) std::abort();
        return 0;
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (!harmless(text.substr(0, end))) std::abort();
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return 0;
}

#include "review/model_library_check.h"

#include <algorithm>
#include <cctype>

namespace trevant {

namespace {

std::string lowerWord(std::string_view line) {
    const std::size_t end = line.find_first_of(" \t");
    std::string word(line.substr(0, end));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

bool hasControlByte(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && c != '\t') || b == 0x7f;
    });
}

// What is wrong with one line, given whether it lies inside a subcircuit (which it
// updates); empty when the line is sound.
std::string lineProblem(std::string_view line, bool& inSubcircuit, bool& continues) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (hasControlByte(line)) return "a control character";
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return "";
    line.remove_prefix(start);
    const char first = line.front();
    if (first == '*') return "";
    if (first == '+') return continues ? "" : "a continuation of nothing";
    continues = true;
    if (std::isalpha(static_cast<unsigned char>(first))) return "";
    const std::string word = lowerWord(line);
    if (word == ".model") return "";
    if (word == ".subckt") {
        if (inSubcircuit) return ".subckt inside a subcircuit";
        inSubcircuit = true;
        return "";
    }
    if (word == ".ends") {
        if (!inSubcircuit) return ".ends outside a subcircuit";
        inSubcircuit = false;
        return "";
    }
    if (word == ".param" && inSubcircuit) return "";
    continues = false;
    return "\"" + word.substr(0, 40) + "\", which a models library may not hold";
}

}  // namespace

std::optional<std::string> modelLibraryRefusal(std::string_view text, std::string_view shownName) {
    bool inSubcircuit = false;
    bool continues = false;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string problem = lineProblem(line, inSubcircuit, continues);
        if (!problem.empty()) {
            return std::string(shownName) + ":" + std::to_string(number) + ": " + problem +
                   " (only comments, .model, .subckt/.ends, element and continuation lines)";
        }
    }
    if (inSubcircuit) return std::string(shownName) + ": a .subckt without its .ends";
    return std::nullopt;
}

}  // namespace trevant

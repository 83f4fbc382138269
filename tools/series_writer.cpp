// Build-time tool: turns one readable series table (one value in ohms a line, ascending;
// blank lines and lines starting with '#' are notes) into the bare file of little-endian
// binary64 records the program reads.
//
//   trevant_series_writer TABLE.txt OUTPUT.DAT
//
// Each value is parsed from its decimal text, so 4700 is the double nearest 4700 and 4.7
// the double nearest 4.7. A table that is not strictly ascending, or holds anything but
// positive finite numbers, fails the build rather than ship a file the searches misread.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::optional<double> parseValue(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

// The table's values, or nullopt after saying on stderr which line is wrong.
std::optional<std::vector<double>> readTable(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path.string() << ": cannot open\n";
        return std::nullopt;
    }
    std::vector<double> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        auto value = parseValue(text);
        if (!value) {
            std::cerr << path.string() << ":" << number << ": not a positive number\n";
            return std::nullopt;
        }
        if (!values.empty() && *value <= values.back()) {
            std::cerr << path.string() << ":" << number << ": not above the value before\n";
            return std::nullopt;
        }
        values.push_back(*value);
    }
    if (values.empty()) {
        std::cerr << path.string() << ": no values\n";
        return std::nullopt;
    }
    return values;
}

// Little-endian whatever the host's byte order.
void appendRecord(std::string& out, double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

bool writeFile(const std::filesystem::path& path, const std::vector<double>& values) {
    std::string bytes;
    for (double v : values) appendRecord(bytes, v);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << path.string() << ": cannot write\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: trevant_series_writer TABLE.txt OUTPUT.DAT\n";
        return 2;
    }
    auto values = readTable(argv[1]);
    if (!values || !writeFile(argv[2], *values)) {
        std::error_code ec;
        std::filesystem::remove(argv[2], ec);  // no half-written file for the next build
        return 1;
    }
    return 0;
}

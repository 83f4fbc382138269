#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevant {

// One option of a command: its name, the argument it takes (empty for a flag), its help,
// what it accepts (named in the error line when refused), and the step that stores its
// argument into the command's settings, refusing it by returning false. A command is its
// table of these, so an option is one more row.
template <typename Settings>
struct OptionRow {
    std::string_view name;      // "--volts"
    std::string_view argument;  // "V"; empty for a flag
    std::string_view help;      // for --help; "\n" starts a further line
    std::string_view accepts;   // "a number of volts, 5 to 19 or -5 to -19"
    bool (*take)(Settings& settings, std::string_view argument);
};

// Reads `args` into `settings` by the table, each option at most once, as "--name VALUE"
// or "--name=VALUE". Returns the one line that says what is wrong, or nothing.
template <typename Settings>
std::optional<std::string> readOptions(std::span<const OptionRow<Settings>> table,
                                       const std::vector<std::string>& args, Settings& settings) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const OptionRow<Settings>* row = nullptr;
        for (const auto& candidate : table) {
            if (candidate.name == arg) row = &candidate;
        }
        if (!row) {
            return std::string(arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                   std::string(arg);
        }
        if (!seen.insert(row->name).second) return std::string(row->name) + " given twice";
        std::string_view value;
        if (row->argument.empty()) {
            if (inlineValue) return std::string(row->name) + " takes no value";
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return std::string(row->name) + " needs " + std::string(row->accepts);
        }
        if (!row->take(settings, value)) {
            return std::string(row->name) + " accepts " + std::string(row->accepts) + ", not \"" +
                   std::string(value) + "\"";
        }
    }
    return std::nullopt;
}

// The option lines of a command's help: each name and argument, its help beside it.
template <typename Settings>
std::string optionHelp(std::span<const OptionRow<Settings>> table) {
    constexpr std::size_t kHelpCol = 22;
    std::string out;
    for (const auto& row : table) {
        std::string line = "  " + std::string(row.name);
        if (!row.argument.empty()) line += " " + std::string(row.argument);
        line += line.size() + 2 <= kHelpCol ? std::string(kHelpCol - line.size(), ' ')
                                            : "\n" + std::string(kHelpCol, ' ');
        std::string_view help = row.help;
        for (auto nl = help.find('\n'); nl != std::string_view::npos; nl = help.find('\n')) {
            line += std::string(help.substr(0, nl)) + "\n" + std::string(kHelpCol, ' ');
            help.remove_prefix(nl + 1);
        }
        out += line + std::string(help) + "\n";
    }
    return out;
}

}  // namespace trevant

#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_io.h"

namespace trevant {

// One option of the dialogue or of a command: its name, the argument it takes (empty for
// a flag), its help, what it accepts (named in the error line when refused), and the step
// that stores its argument into the settings, refusing it by returning false. The dialogue
// and each command are a table of these, so an option is one more row; the parsing, the
// usage line and the help are all read from the table.
template <typename Settings>
struct OptionRow {
    std::string_view name;      // "--volts"
    std::string_view argument;  // "V"; empty for a flag
    std::string_view help;      // for --help; "\n" starts a further line
    std::string_view accepts;   // "a number of volts, 5 to 19 or -5 to -19"
    bool (*take)(Settings& settings, std::string_view argument);
    std::string_view alias = {};  // a short name for the same option: "-h"
    std::string_view group = {};  // rows of one group exclude one another
    bool required = false;        // shown without brackets in the usage line
};

namespace optiontable {

// "--name VALUE" or "--name=VALUE": the name, and the value when written inline.
inline std::string_view splitInline(std::string_view& arg) {
    std::string_view value;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
    }
    return value;
}

template <typename Settings>
const OptionRow<Settings>* findRow(std::span<const OptionRow<Settings>> table,
                                   std::string_view arg) {
    for (const auto& row : table) {
        if (row.name == arg || (!row.alias.empty() && row.alias == arg)) return &row;
    }
    return nullptr;
}

// "choose one of --terminal, --window and --headless": the rows of a group.
template <typename Settings>
std::string chooseOneOf(std::span<const OptionRow<Settings>> table, std::string_view group) {
    std::vector<std::string_view> names;
    for (const auto& row : table) {
        if (row.group == group) names.push_back(row.name);
    }
    std::string out = "choose one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

}  // namespace optiontable

// Reads `args` into `settings` by the table, each option at most once (and one of each
// group), as "--name VALUE" or "--name=VALUE". Returns the one line that says what is
// wrong, or nothing.
template <typename Settings>
std::optional<std::string> readOptions(std::span<const OptionRow<Settings>> table,
                                       const std::vector<std::string>& args, Settings& settings) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        const bool hasInline = arg.starts_with("--") && arg.find('=') != std::string_view::npos;
        const std::string_view inlineValue = optiontable::splitInline(arg);
        const OptionRow<Settings>* row = optiontable::findRow(table, arg);
        if (!row) {
            return std::string(arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                   printable(arg);
        }
        if (!row->group.empty() && !seen.insert(row->group).second) {
            return optiontable::chooseOneOf(table, row->group);
        }
        if (!seen.insert(row->name).second) return std::string(row->name) + " given twice";
        std::string_view value = inlineValue;
        if (row->argument.empty()) {
            if (hasInline) return std::string(row->name) + " takes no value";
        } else if (!hasInline) {
            if (i + 1 >= args.size())
                return std::string(row->name) + " needs " + std::string(row->accepts);
            value = args[++i];
        }
        if (!row->take(settings, value)) {
            return std::string(row->name) + " accepts " + std::string(row->accepts) + ", not \"" +
                   printable(value) + "\"";
        }
    }
    return std::nullopt;
}

// The usage line: `lead` ("usage: trevant design"), then each option as the table has it,
// a group's as one choice, broken before 80 columns and carried on under the first option.
template <typename Settings>
std::string optionSynopsis(std::string_view lead, std::span<const OptionRow<Settings>> table) {
    std::vector<std::string> items;
    std::set<std::string_view> groups;
    for (const auto& row : table) {
        if (!row.group.empty()) {
            if (!groups.insert(row.group).second) continue;
            std::string choice;
            for (const auto& member : table) {
                if (member.group == row.group)
                    choice += (choice.empty() ? "" : " | ") + std::string(member.name);
            }
            items.push_back("[" + choice + "]");
            continue;
        }
        std::string item = row.alias.empty()
                               ? std::string(row.name)
                               : std::string(row.alias) + " | " + std::string(row.name);
        if (!row.argument.empty()) item += " " + std::string(row.argument);
        items.push_back(row.required ? item : "[" + item + "]");
    }
    const std::string indent(lead.size() + 1, ' ');
    std::string out(lead);
    std::size_t lineStart = 0;
    for (const std::string& item : items) {
        if (out.size() - lineStart + 1 + item.size() >= 80) {
            out += "\n";
            lineStart = out.size();
            out += indent.substr(1);
        }
        out += " " + item;
    }
    return out + "\n";
}

// The option lines of the help: each name and argument, its help beside it from column
// `helpCol`.
template <typename Settings>
std::string optionHelp(std::span<const OptionRow<Settings>> table, std::size_t helpCol = 22) {
    std::string out;
    for (const auto& row : table) {
        std::string line = "  ";
        if (!row.alias.empty()) line += std::string(row.alias) + ", ";
        line += std::string(row.name);
        if (!row.argument.empty()) line += " " + std::string(row.argument);
        line += line.size() + 2 <= helpCol ? std::string(helpCol - line.size(), ' ')
                                           : "\n" + std::string(helpCol, ' ');
        std::string_view help = row.help;
        for (auto nl = help.find('\n'); nl != std::string_view::npos; nl = help.find('\n')) {
            line += std::string(help.substr(0, nl)) + "\n" + std::string(helpCol, ' ');
            help.remove_prefix(nl + 1);
        }
        out += line + std::string(help) + "\n";
    }
    return out;
}

}  // namespace trevant

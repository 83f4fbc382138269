#include "app/options.h"

#include "app/commands.h"
#include "app/option_table.h"
#include "platform/data_dir.h"

namespace trevant {

namespace {

bool takeFrontend(Options& o, FrontendChoice choice) {
    o.frontend = choice;
    return true;
}

// A following option is not taken for a folder: "--snapshots --headless" is far likelier
// a forgotten folder than a folder so named.
bool isFolder(std::string_view text) {
    return !text.empty() && !text.starts_with("--");
}

bool takeSnapshots(Options& o, std::string_view text) {
    if (!isFolder(text)) return false;
    o.snapshotsDir = std::string(text);
    return true;
}

bool takeDriveC(Options& o, std::string_view text) {
    if (!isFolder(text)) return false;
    o.driveCDir = std::string(text);
    return true;
}

bool takeGraphics(Options& o, std::string_view mode) {
    if (mode == "auto") o.graphics = TerminalGraphics::Auto;
    if (mode == "cells") o.graphics = TerminalGraphics::Cells;
    if (mode == "sixel") o.graphics = TerminalGraphics::Sixel;
    if (mode == "kitty") o.graphics = TerminalGraphics::Kitty;
    return o.graphics.has_value();
}

constexpr std::string_view kFrontends = "front end";

constexpr OptionRow<Options> kDialogueOptions[] = {
    {"--terminal",
     "",
     "run in this terminal (the default when standard input and\noutput are terminals)",
     "",
     [](Options& o, std::string_view) { return takeFrontend(o, FrontendChoice::Terminal); },
     {},
     kFrontends},
    {"--window",
     "",
     "run in a window of its own",
     "",
     [](Options& o, std::string_view) { return takeFrontend(o, FrontendChoice::Window); },
     {},
     kFrontends},
    {"--headless",
     "",
     "show nothing; read the keys from standard input",
     "",
     [](Options& o, std::string_view) { return takeFrontend(o, FrontendChoice::Headless); },
     {},
     kFrontends},
    {"--snapshots", "DIR",
     "write the screen into DIR each time the program waits for\ninput, and once when it ends",
     "a folder", takeSnapshots},
    {"--drive-c", "DIR",
     "the folder that stands for drive C: (default: the drive-c\nfolder installed with the "
     "program)",
     "a folder", takeDriveC},
    {"--graphics", "MODE",
     "how the terminal shows the results screen: auto (the\ndefault: the exact picture where "
     "the terminal shows sixel\nor kitty graphics, else character cells), cells, sixel or\nkitty",
     "one of auto, cells, sixel and kitty", takeGraphics},
    {"--help", "", "show this help and exit", "",
     [](Options& o, std::string_view) { return o.help = true; }, "-h"},
    {"--version", "", "show the version and exit", "",
     [](Options& o, std::string_view) { return o.version = true; }, "-V"},
};

// The dialogue's help lines start at this column.
constexpr std::size_t kDialogueHelpCol = 19;

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    if (auto refused = readOptions<Options>(kDialogueOptions, args, options)) {
        error = *refused;
        return std::nullopt;
    }
    return options;
}

std::string usageLine() {
    return optionSynopsis<Options>("usage: trevant", kDialogueOptions);
}

// The commands, one line each, for the top-level help.
std::string commandList() {
    std::string out = "Commands (trevant COMMAND --help tells more):\n";
    for (const Command& command : commands()) {
        std::string line = "  " + std::string(command.name);
        line.resize(19, ' ');
        out += line + std::string(command.summary) + "\n";
    }
    return out;
}

std::string helpText() {
    return usageLine() +
           "       trevant COMMAND [OPTIONS]\n"
           "Designs a linear series voltage regulator, one screen at a time; a command\n"
           "designs without the dialogue.\n"
           "\n" +
           commandList() +
           "\n"
           "Options of the dialogue:\n" +
           optionHelp<Options>(kDialogueOptions, kDialogueHelpCol) +
           "\n"
           "Exit status:\n"
           "  0    ended from the menu\n"
           "  1    an error stop (a missing or bad series file)\n"
           "  2    a bad command line\n"
           "  3    input ended while a key was awaited\n"
           "  129  SIGHUP in the terminal, or the terminal closed\n"
           "  130  Ctrl+Break (Ctrl+C, or the window closed)\n"
           "  131  SIGQUIT in the terminal\n"
           "  143  SIGTERM in the terminal\n";
}

std::optional<FrontendChoice> resolveFrontend(FrontendChoice chosen, bool stdinIsTerminal,
                                              bool stdoutIsTerminal) {
    if (chosen != FrontendChoice::Default) return chosen;
    if (stdinIsTerminal && stdoutIsTerminal) return FrontendChoice::Terminal;
    return std::nullopt;
}

std::filesystem::path defaultDriveCRoot(const std::filesystem::path& executable) {
    return programDataDir(executable, "drive-c");
}

}  // namespace trevant

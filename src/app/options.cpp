#include "app/options.h"

#include <system_error>

#include "app/commands.h"
#include "platform/data_dir.h"

namespace trevant {

namespace {

std::optional<FrontendChoice> frontendOption(const std::string& arg) {
    if (arg == "--terminal") return FrontendChoice::Terminal;
    if (arg == "--window") return FrontendChoice::Window;
    if (arg == "--headless") return FrontendChoice::Headless;
    return std::nullopt;
}

// Takes the folder that follows `option`. A following option is not taken for a folder:
// "--snapshots --headless" is far likelier a forgotten folder than a folder so named.
bool takeFolder(const std::vector<std::string>& args, std::size_t& i,
                std::optional<std::string>& into, std::string& error) {
    const std::string& option = args[i];
    if (into) {
        error = option + " given twice";
        return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
        error = option + " needs a folder";
        return false;
    }
    into = args[++i];
    return true;
}

std::optional<TerminalGraphics> graphicsMode(const std::string& mode) {
    if (mode == "auto") return TerminalGraphics::Auto;
    if (mode == "cells") return TerminalGraphics::Cells;
    if (mode == "sixel") return TerminalGraphics::Sixel;
    if (mode == "kitty") return TerminalGraphics::Kitty;
    return std::nullopt;
}

bool takeGraphics(const std::vector<std::string>& args, std::size_t& i,
                  std::optional<TerminalGraphics>& into, std::string& error) {
    if (into) {
        error = "--graphics given twice";
        return false;
    }
    into = i + 1 < args.size() ? graphicsMode(args[i + 1]) : std::nullopt;
    if (!into) {
        error = "--graphics needs one of auto, cells, sixel and kitty";
        return false;
    }
    ++i;
    return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::optional<FrontendChoice> frontend = frontendOption(arg)) {
            if (options.frontend != FrontendChoice::Default) {
                error = "choose one of --terminal, --window and --headless";
                return std::nullopt;
            }
            options.frontend = *frontend;
        } else if (arg == "--snapshots") {
            if (!takeFolder(args, i, options.snapshotsDir, error)) return std::nullopt;
        } else if (arg == "--drive-c") {
            if (!takeFolder(args, i, options.driveCDir, error)) return std::nullopt;
        } else if (arg == "--graphics") {
            if (!takeGraphics(args, i, options.graphics, error)) return std::nullopt;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version" || arg == "-V") {
            options.version = true;
        } else {
            error = arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg;
            return std::nullopt;
        }
    }
    return options;
}

std::string usageLine() {
    return "usage: trevant [--terminal | --window | --headless] [--snapshots DIR] "
           "[--drive-c DIR] [--graphics MODE] [-h | --help] [-V | --version]\n";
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
           "Options of the dialogue:\n"
           "  --terminal       run in this terminal (the default when standard input and\n"
           "                   output are terminals)\n"
           "  --window         run in a window of its own\n"
           "  --headless       show nothing; read the keys from standard input\n"
           "  --snapshots DIR  write the screen into DIR each time the program waits for\n"
           "                   input, and once when it ends\n"
           "  --drive-c DIR    the folder that stands for drive C: (default: the drive-c\n"
           "                   folder installed with the program)\n"
           "  --graphics MODE  how the terminal shows the results screen: auto (the\n"
           "                   default: the exact picture where the terminal shows sixel\n"
           "                   or kitty graphics, else character cells), cells, sixel or\n"
           "                   kitty\n"
           "  -h, --help       show this help and exit\n"
           "  -V, --version    show the version and exit\n"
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

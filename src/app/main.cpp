// The program: reads the command line, picks the front end and runs the dialogue on it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_io.h"
#include "app/commands.h"
#include "app/options.h"
#include "console/program_exit.h"
#include "console/screen_services.h"
#include "design/drive_c.h"
#include "dialogue/program.h"
#include "frontends/headless/headless.h"
#include "frontends/snapshot/snapshot_writer.h"
#include "frontends/terminal/terminal.h"
#include "frontends/window/window.h"
#include "platform/host_file_no_wait.h"

namespace trevant {
namespace {

struct Outcome {
    int status = exitstatus::kNormal;
    std::string message;  // for standard error, once the front end is gone
};

// Standard I/O rather than iostreams: with the C++ runtime linked in, merely including
// <iostream> sets up all eight standard streams and their locale at start-up, which
// costs the terminal most of a megabyte of memory (bench/README.md).
void print(std::FILE* to, const std::string& text) {
    std::fputs(text.c_str(), to);
}

int usageError(const std::string& reason) {
    print(stderr, "trevant: " + reason + "\n" + usageLine());
    return exitstatus::kUsage;
}

std::unique_ptr<Frontend> createFrontend(FrontendChoice choice, const Options& options) {
    switch (choice) {
        case FrontendChoice::Terminal:
            return createTerminalFrontend(options.graphics.value_or(TerminalGraphics::Auto));
        case FrontendChoice::Window:
            return createWindowFrontend();
        default:
            return createHeadlessFrontend();
    }
}

// The dialogue from the title screen to its end, however it ends.
Outcome runDialogue(Frontend& frontend, const DriveC& driveC, SnapshotWriter* snapshots) {
    ScreenServices services(frontend);
    if (snapshots) {
        services.setWaitObserver(
            [snapshots](const Screen& screen, WaitKind kind) { snapshots->atWait(screen, kind); });
    }
    Outcome outcome;
    try {
        outcome.status = runProgram(services, driveC);
    } catch (const ProgramExit& exit) {
        outcome = {exit.status, exit.message};
    } catch (const std::exception& error) {
        outcome = {exitstatus::kErrorStop, error.what()};
    }
    if (outcome.status == exitstatus::kInputEnded && outcome.message.empty()) {
        outcome.message = "input ended while a key was awaited";
    }
    if (snapshots) {
        try {
            snapshots->atExit(services.screen(), outcome.status);
        } catch (const std::exception& error) {
            if (outcome.message.empty()) outcome = {exitstatus::kErrorStop, error.what()};
        }
    }
    return outcome;
}

int runOn(FrontendChoice choice, const Options& options, const char* argv0) {
    std::filesystem::path root = options.driveCDir ? std::filesystem::path(*options.driveCDir)
                                                   : defaultDriveCRoot(executablePath(argv0));
    std::optional<SnapshotWriter> snapshots;
    std::unique_ptr<Frontend> frontend;
    try {
        if (options.snapshotsDir) snapshots.emplace(*options.snapshotsDir);
        frontend = createFrontend(choice, options);
    } catch (const std::exception& error) {
        print(stderr, "trevant: " + std::string(error.what()) + "\n");
        return exitstatus::kErrorStop;
    }
    Outcome outcome =
        runDialogue(*frontend, DriveC(root, readHostFileNoWait), snapshots ? &*snapshots : nullptr);
    frontend.reset();  // gives the terminal back before anything is printed on it
    if (!outcome.message.empty()) print(stderr, "trevant: " + outcome.message + "\n");
    return outcome.status;
}

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        if (const Command* command = findCommand(args.front())) {
            return command->run(std::vector<std::string>(args.begin() + 1, args.end()), argv[0]);
        }
    }
    std::string error;
    std::optional<Options> options = parseOptions(args, error);
    if (!options) return usageError(error);
    if (options->help || options->version) {
        // The answer on standard output, or status 1 where it could not go (a full disk, a
        // closed standard output).
        if (writeOut(options->help ? helpText() : "trevant " TREVANT_VERSION "\n")) {
            return exitstatus::kNormal;
        }
        print(stderr, "trevant: cannot write standard output\n");
        return exitstatus::kErrorStop;
    }
    std::optional<FrontendChoice> choice =
        resolveFrontend(options->frontend, isatty(STDIN_FILENO), isatty(STDOUT_FILENO));
    if (!choice) {
        return usageError("standard input and output are no terminal: use --window or --headless");
    }
    return runOn(*choice, *options, argv[0]);
}

}  // namespace
}  // namespace trevant

int main(int argc, char** argv) {
    return trevant::run(argc, argv);
}

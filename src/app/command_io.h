#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/drive_c.h"

namespace trevant {

// Standard I/O rather than iostreams: with the C++ runtime linked in, merely including
// <iostream> sets up all eight standard streams and their locale at start-up, which
// costs the terminal most of a megabyte of memory (bench/README.md).

// The answer on standard output; false when it could not be written (a full disk, a
// closed pipe).
bool writeOut(std::string_view text);
// One message line on standard error, "PREFIX: MESSAGE".
void writeError(std::string_view prefix, std::string_view message);

// `text` safe to show on a terminal: control bytes (a newline, ESC, DEL, the C1 controls)
// and bytes that are not UTF-8 written as \n, \t, \r, \xHH, and a backslash as two,
// so that a value or a message passed on is one line that cannot move the cursor, clear
// the screen or set the terminal's title.
std::string printable(std::string_view text);

// The first two of `files` (option name, the file it names, if given) that name one file:
// "--png and --report both name FILE", else nothing. Each writes its file whole, so
// the second would silently replace the first.
struct NamedFile {
    std::string_view option;
    const std::optional<std::string>& file;
};
std::optional<std::string> oneFileTwice(std::initializer_list<NamedFile> files);

// The program's own file, for the folders installed beside it.
std::filesystem::path executablePath(const char* argv0);

// Drive C: as --drive-c names it, else the folder installed with the program.
DriveC driveCFor(const std::optional<std::string>& dir, const char* argv0);

// Whether -h or --help is among the arguments: help wins over anything else given.
bool asksForHelp(const std::vector<std::string>& args);

}  // namespace trevant

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/png_reader.h"

namespace trevant::testing {

// One snapshot as the program wrote it, its .json fields parsed.
struct Snapshot {
    int seq = 0;
    std::string event;  // "line", "key" or "exit"
    std::string mode;   // "text" or "graphics"
    int cursorRow = 0;
    int cursorCol = 0;
    int fg = -1;
    int bg = -1;
    int beeps = -1;
    std::optional<int> status;
    std::string json;                 // the file as written
    std::vector<std::string> text;    // NNNN.txt, one UTF-8 string per row
    std::vector<std::string> attr;    // NNNN.attr, empty in graphics mode
    std::optional<IndexedImage> png;  // NNNN.png, read back, if written

    // `length` characters of row `row` from column `col` (1-based, as on the screen).
    std::string at(int row, int col, std::size_t length) const;
    bool rowContains(int row, std::string_view piece) const;
    // Whether any row holds `piece`.
    bool shows(std::string_view piece) const;
};

struct TrevantRun {
    int status = -1;  // exit status, or 128 + signal number
    std::string out;
    std::string err;
    std::vector<Snapshot> snapshots;

    const Snapshot& last() const { return snapshots.back(); }
    // The snapshots of one event ("line", "key", "exit"), in order.
    std::vector<Snapshot> of(std::string_view event) const;
};

// Runs the program with `args`, `input` as its standard input (a file, so never a
// terminal) and, when `snapshots` is set, "--snapshots" into a fresh temporary folder that
// is read back and removed. Standard output and error are collected.
TrevantRun runTrevant(const std::vector<std::string>& args, std::string_view input,
                      bool snapshots = true);

// Runs `/bin/sh -c script` in the folder `dir` with the program's path as "$T", for a run
// that needs a shell's help (a file size limit, a FIFO, a PATH of its own); standard input
// empty. No snapshots.
TrevantRun runShell(const std::filesystem::path& dir, const std::string& script);

// The usual headless run: "--headless" plus snapshots.
inline TrevantRun runHeadless(std::string_view input) {
    return runTrevant({"--headless"}, input);
}

}  // namespace trevant::testing

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace trevant {

// The text files of one snapshot, each line ending in "\n" (the last one too).

// NNNN.json: sequence number, event ("line", "key" or "exit"), mode, cursor, colours in
// force, beeps so far and, at the exit, the exit status.
std::string snapshotJson(const Screen& screen, int seq, std::string_view event,
                         std::optional<int> status = std::nullopt);

// NNNN.txt: one line per row, each 80 characters of code page 437 shown as Unicode (UTF-8);
// 0 and 255 show as blanks.
std::string snapshotText(const Screen& screen);

// NNNN.attr (text mode only): one line per row of 80 attributes "BF", background 0-7 then
// foreground 0-F in upper-case hex.
std::string snapshotAttributes(const Screen& screen);

}  // namespace trevant

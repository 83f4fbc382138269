#pragma once

#include <cstddef>
#include <filesystem>

#include "design/host_file.h"

namespace trevant {

// The program's reader of series files: the file is opened without waiting and checked
// once open, so a FIFO or a device in the place of a series file (or swapped in after a
// look at it) is refused at once instead of blocking the program for good.
HostFileBytes readHostFileNoWait(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace trevant

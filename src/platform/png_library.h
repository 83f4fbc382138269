#pragma once

#include "platform/lazy_library.h"

namespace trevant {

// libpng, loaded when the first picture is written or read (lazy_library.h): only
// snapshots and kitty pictures need it, and a run without them then never maps libpng and
// zlib. The libpng functions the program calls are defined in png_library.cpp; should the
// library be missing they throw std::runtime_error, which the callers report like any
// other failure to write or read a picture.
LazyLibrary& pngLibrary();

}  // namespace trevant

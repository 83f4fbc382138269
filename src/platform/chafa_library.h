#pragma once

#include "platform/lazy_library.h"

namespace trevant {

// libchafa, loaded when the graphics screen is first shown as cells (lazy_library.h), so a
// run that never shows it never loads chafa and glib at all. The chafa functions the
// program calls are defined in chafa_library.cpp. Where the library cannot be loaded the
// program draws the braille itself, so callers ask chafaUsable() first.
LazyLibrary& chafaLibrary();

// Whether the library can be loaded and is recent enough (1.8) to have every function
// the program calls.
bool chafaUsable();

}  // namespace trevant

#pragma once

#include <memory>

#include "console/frontends/frontend.h"

namespace trevant {

// The terminal front end: raw mode and the alternate screen on the controlling terminal.
// Throws std::runtime_error with a readable message when standard input/output are no
// terminal. The terminal is restored when the object is destroyed and on every signal.
std::unique_ptr<Frontend> createTerminalFrontend();

}  // namespace trevant

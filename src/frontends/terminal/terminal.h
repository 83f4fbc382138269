#pragma once

#include <memory>

#include "console/frontend.h"
#include "frontends/terminal/terminal_caps.h"

namespace trevant {

// The terminal front end: raw mode and the alternate screen on the controlling terminal.
// Throws std::runtime_error with a readable message when standard input/output are no
// terminal. The terminal is restored when the object is destroyed and on every signal.
// `graphics` says how the graphics screen is shown; Auto asks the terminal at start-up
// and takes its answer (or its silence) once the graphics screen is first shown.
std::unique_ptr<Frontend> createTerminalFrontend(
    TerminalGraphics graphics = TerminalGraphics::Auto);

}  // namespace trevant

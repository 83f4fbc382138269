#include "console/frontends/terminal.h"

#include <stdexcept>

namespace trevant {

std::unique_ptr<Frontend> createTerminalFrontend() {
    throw std::runtime_error("the terminal front end is not built yet");
}

}  // namespace trevant

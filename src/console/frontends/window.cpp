#include "console/frontends/window.h"

#include <stdexcept>

namespace trevant {

std::unique_ptr<Frontend> createWindowFrontend() {
    throw std::runtime_error("the window front end is not built yet");
}

}  // namespace trevant

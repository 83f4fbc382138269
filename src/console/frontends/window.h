#pragma once

#include <memory>

#include "console/frontends/frontend.h"

namespace trevant {

// The SDL2 window front end. Throws std::runtime_error with a readable message when no
// display is available.
std::unique_ptr<Frontend> createWindowFrontend();

}  // namespace trevant

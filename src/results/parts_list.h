#pragma once

#include <string>

#include "console/screen_services.h"
#include "design/regulator_design.h"

namespace trevant {

// The number text every number on screen is written in: sign position, up to 7
// significant digits, fixed or exponent form, a trailing blank.
std::string formatNumber(float value);

// Prints the title bar, the parts list into the panel and the final prompt onto the
// graphics screen, then waits for Enter. Does nothing while backToMenu is raised.
void showPartsList(const RegulatorDesign& design, ScreenServices& screen);

}  // namespace trevant

#pragma once

#include "console/screen_services.h"
#include "design/regulator_design.h"
#include "results/number_format.h"

namespace trevant {

// Prints the title bar, the parts list into the panel and the final prompt onto the
// graphics screen, then waits for Enter. Does nothing while backToMenu is raised.
void showPartsList(const RegulatorDesign& design, ScreenServices& screen);

}  // namespace trevant

#pragma once

#include "console/screen_services.h"
#include "design/drive_c.h"
#include "design/regulator_design.h"

namespace trevant {

// The calculation as the dialogue shows it: the screen cleared in the colours in force and
// "COMPUTING VALUES" in its middle, which stays until the schematic replaces it; a series
// file that fails is an error stop with its message. Nothing while backToMenu is raised.
void computeOnScreen(RegulatorDesign& design, ScreenServices& screen, const DriveC& driveC);

}  // namespace trevant

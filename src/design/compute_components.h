#pragma once

#include "console/screen_services.h"
#include "design/drive_c.h"
#include "design/regulator_design.h"

namespace trevant {

// Derived voltages, targets, polarity and part numbers, then the standard values from the
// series files on drive C:. Does nothing while backToMenu is raised.
void computeComponents(RegulatorDesign& design, ScreenServices& screen, const DriveC& driveC);

}  // namespace trevant

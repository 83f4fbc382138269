#pragma once

#include <string_view>

#include "console/screen_services.h"
#include "design/drive_c.h"
#include "design/regulator_design.h"

namespace trevant {

// Derived voltages, targets, polarity and part numbers, then the standard values from the
// series files on drive C:. Does nothing while backToMenu is raised.
void computeComponents(RegulatorDesign& design, ScreenServices& screen, const DriveC& driveC);

// The resistor file for a tolerance, compared exactly: 5 and 10 have their own series,
// every other value (1, 0 for a blank answer, 5.5) takes the 1 % series.
std::string_view resistorFileFor(float tolerancePercent);

}  // namespace trevant

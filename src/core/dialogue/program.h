#pragma once

#include "console/screen_services.h"
#include "design/drive_c.h"

namespace trevant {

// The title screen, then the main menu cycle until choice 3. Returns the exit status (0);
// other ways out (Break, error stops, end of input) leave by ProgramExit.
int runProgram(ScreenServices& screen, const DriveC& driveC);

}  // namespace trevant

#include "app/program.h"

namespace trevant {

int runProgram(ScreenServices&, const DriveC&) { return 0; }

}  // namespace trevant

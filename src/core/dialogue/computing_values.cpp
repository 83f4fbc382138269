#include "dialogue/computing_values.h"

#include "design/compute_components.h"

namespace trevant {

void computeOnScreen(RegulatorDesign& design, ScreenServices& screen, const DriveC& driveC) {
    if (design.backToMenu) return;
    screen.clearScreen();
    screen.moveCursor(12, 32);
    screen.printLine("COMPUTING VALUES");
    if (auto error = computeComponents(design, driveC)) screen.stopWithError(error->message());
}

}  // namespace trevant

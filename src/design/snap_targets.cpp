#include "design/snap_targets.h"

#include "design/standard_value_file.h"
#include "design/standard_value_search.h"

namespace trevant {

// Each call opens its file afresh and closes it on return, so a file changed between two
// designs takes effect at the next one and only one file is ever open.

void snapResistorTargets(RegulatorDesign& design, std::string_view dosPath, const DriveC& driveC,
                         ScreenServices& screen) {
    if (design.backToMenuRaised()) return;
    StandardValueFile file(driveC, dosPath, screen);
    design.r1Value = nearestStandardValue(file, design.r1Target);
    design.r2Value = nearestStandardValue(file, design.r2Target);
    design.r3Value = nearestStandardValue(file, design.r3Target);
    design.r5Value = nearestStandardValue(file, design.r5Target);
}

void snapPotTarget(RegulatorDesign& design, const DriveC& driveC, ScreenServices& screen) {
    if (design.backToMenuRaised()) return;
    StandardValueFile file(driveC, kPotFile, screen);
    design.r4Value = firstStandardValueAbove(file, design.r4Target);
}

}  // namespace trevant

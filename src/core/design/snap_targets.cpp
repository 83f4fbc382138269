#include "design/snap_targets.h"

#include "design/standard_value_file.h"
#include "design/standard_value_search.h"

namespace trevant {

// Each call opens its file afresh and closes it on return, so a file changed between two
// designs takes effect at the next one and only one file is ever open.

std::optional<SeriesFileError> snapResistorTargets(RegulatorDesign& design,
                                                   std::string_view dosPath, const DriveC& driveC) {
    if (design.backToMenu) return std::nullopt;
    StandardValueFile file(driveC, dosPath);
    if (file.openError()) return file.openError();
    const std::pair<const float*, float*> resistors[] = {
        {&design.r1Target, &design.r1Value},
        {&design.r2Target, &design.r2Value},
        {&design.r3Target, &design.r3Value},
        {&design.r5Target, &design.r5Value},
    };
    for (auto [target, value] : resistors) {
        SeriesValue found = nearestStandardValue(file, *target);
        if (found.error) return found.error;
        *value = found.value;
    }
    return std::nullopt;
}

std::optional<SeriesFileError> snapPotTarget(RegulatorDesign& design, const DriveC& driveC) {
    if (design.backToMenu) return std::nullopt;
    StandardValueFile file(driveC, kPotFile);
    if (file.openError()) return file.openError();
    SeriesValue found = firstStandardValueAbove(file, design.r4Target);
    if (!found.error) design.r4Value = found.value;
    return found.error;
}

}  // namespace trevant

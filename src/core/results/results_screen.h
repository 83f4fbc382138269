#pragma once

#include "console/screen.h"
#include "design/regulator_design.h"

namespace trevant {

// The results screen of a computed design as it stands while it waits for Enter: the
// schematic, the parts list and the final prompt, exactly as the dialogue shows it.
Screen resultsScreen(const RegulatorDesign& design);

}  // namespace trevant

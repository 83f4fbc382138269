#pragma once

#include "console/screen_services.h"
#include "design/regulator_design.h"

namespace trevant {

// Switches to the graphics mode and draws the framed schematic for the design's polarity,
// with the empty parts-list panel. Does nothing while backToMenu is raised.
void drawSchematic(const RegulatorDesign& design, ScreenServices& screen);

}  // namespace trevant

#pragma once

#include "console/screen_services.h"
#include "design/regulator_design.h"

namespace trevant {

// The parameter screen: output voltage, load current and resistor tolerance, or M back to
// the main menu (backToMenu raised).
void enterParameters(RegulatorDesign& design, ScreenServices& screen);

}  // namespace trevant

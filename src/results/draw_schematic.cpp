#include "results/draw_schematic.h"

namespace trevant {

void drawSchematic(const RegulatorDesign&, ScreenServices&) {}

}  // namespace trevant

#include "entry/enter_parameters.h"

namespace trevant {

void enterParameters(RegulatorDesign& design, ScreenServices&) { design.backToMenu = "TRUE"; }

}  // namespace trevant

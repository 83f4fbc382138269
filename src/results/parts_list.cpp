#include "results/parts_list.h"

namespace trevant {

std::string formatNumber(float) { return " 0 "; }
void showPartsList(const RegulatorDesign&, ScreenServices&) {}

}  // namespace trevant

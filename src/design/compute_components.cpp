#include "design/compute_components.h"

namespace trevant {

void computeComponents(RegulatorDesign&, ScreenServices&, const DriveC&) {}

}  // namespace trevant

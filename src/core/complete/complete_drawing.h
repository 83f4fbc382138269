#pragma once

#include <string>
#include <vector>

#include "complete/complete_circuit.h"

namespace trevant {

// The complete circuit drawn as a net-label diagram, black on white: each part a box with
// its reference, its value and each pin by name beside the net it is on, so that every
// connection reads as a pin and a net name (a part with the same net name is joined).
// Inline SVG markup, for the report page.
std::string netLabelDrawing(const std::vector<CircuitElement>& elements);

}  // namespace trevant

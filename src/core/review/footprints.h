#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "circuit/circuit.h"
#include "review/design_review.h"

namespace trevant {

// The KiCad footprint a part is built with, from the table in footprints.cpp: a
// transistor or IC by its package, a resistor by the power class it is bought in, the
// electrolytic by its voltage class, the zener by its power class, the trimmer as the
// common multiturn one. Empty for a part the table does not know.
std::string footprintOf(const Part& part, std::optional<Quantity> boughtClass);

// The package of a part number the ratings know ("TO-3", "TO-92", "DIP-8"), or "".
std::string_view packageOf(std::string_view partNumber);

// Every part's footprint and manufacturer's part number (the semiconductors are bought by
// their own numbers; the passives by value and class), with the classes the review set.
void chooseFootprints(Circuit& circuit, const DesignReview& review);

}  // namespace trevant

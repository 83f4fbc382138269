#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace trevant::testing {

// The results screen as drawSchematic leaves it for a design of the given polarity,
// drawn on a fresh console coming from the text mode.
Screen renderSchematic(const std::string& polarity);

// A label as it must stand on the picture: text and the cell of its first character.
struct ExpectedLabel {
    std::string text;
    int row, col;
};
std::vector<ExpectedLabel> expectedLabels(const std::string& polarity);

}  // namespace trevant::testing

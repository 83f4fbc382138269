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

// Writes the graphics picture as an image for a person to look at; returns the path.
std::string writePictureForInspection(const Screen& screen, const std::string& name);

}  // namespace trevant::testing

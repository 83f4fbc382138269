#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/regulator_design.h"

namespace trevant {

// One line of the parts list as the results screen shows it: the label in column 60 and
// the value from `col` on, in code-page-437 bytes (the ohm sign is 234). Numbers start in
// column 66 with their sign position, texts in column 67, so digits and letters line up.
// The value is printed in pieces, a number apart from its unit, the last with a line end:
// where a long number leaves no room, its unit wraps to the next row on its own.
struct PartsListItem {
    int row;
    std::string_view label;
    int col;
    std::vector<std::string> pieces;

    std::string value() const;  // the pieces run together
};

inline constexpr int kPartsListLabelCol = 60;

// Rows 16 to 28: R1 to R5, C1, Q1, Q2, Vin (left out for a design without a
// polarity), Vout, Imax, D1 and IC1.
std::vector<PartsListItem> partsListItems(const RegulatorDesign& design);

}  // namespace trevant

#pragma once

#include <optional>
#include <string_view>

#include "design/drive_c.h"
#include "design/regulator_design.h"
#include "design/series_file_error.h"

namespace trevant {

// Derived voltages, targets, polarity and part numbers, then the standard values from the
// series files on drive C:, from the record's menu choice, output voltage and tolerance.
// A series file that fails ends the calculation there with its error; the fields it did
// not reach keep their values. Does nothing while backToMenu is raised.
std::optional<SeriesFileError> computeComponents(RegulatorDesign& design, const DriveC& driveC);

// The resistor file for a tolerance, compared exactly: 5 and 10 have their own series,
// every other value (1, 0 for a blank answer, 5.5) takes the 1 % series.
std::string_view resistorFileFor(float tolerancePercent);

}  // namespace trevant

#pragma once

#include <optional>
#include <string_view>

#include "design/drive_c.h"
#include "design/regulator_design.h"
#include "design/series_file_error.h"

namespace trevant {

// The series files, by their paths on drive C:.
inline constexpr std::string_view kOnePercentFile = "C:\\MERIDALE\\1RESARY.DAT";
inline constexpr std::string_view kFivePercentFile = "C:\\MERIDALE\\5RESARY.DAT";
inline constexpr std::string_view kTenPercentFile = "C:\\MERIDALE\\10RESARY.DAT";
inline constexpr std::string_view kPotFile = "C:\\MERIDALE\\POTARRAY.DAT";

// r1Value, r2Value, r3Value and r5Value, in that order, as the nearest values of the
// resistor file at `dosPath` to their targets; the first that fails ends it with its
// error. Nothing while backToMenu is raised.
std::optional<SeriesFileError> snapResistorTargets(RegulatorDesign& design,
                                                   std::string_view dosPath, const DriveC& driveC);

// r4Value as the first value of the potentiometer file above r4Target, or the error that
// prevented it. Nothing while backToMenu is raised.
std::optional<SeriesFileError> snapPotTarget(RegulatorDesign& design, const DriveC& driveC);

}  // namespace trevant

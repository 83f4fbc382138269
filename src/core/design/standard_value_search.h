#pragma once

#include <optional>

#include "design/series_file_error.h"
#include "design/standard_value_file.h"

namespace trevant {

// The searches over one open series file. Each starts again at record 1 and leaves the
// file open. A file with no value above the target is an error that names the file.

// A value found in a series file, or why there is none.
struct SeriesValue {
    float value = 0;
    std::optional<SeriesFileError> error;
};

// The nearest value of a resistor series: the first value above t (rounded to single) or
// the value before it, whichever is closer; a tie goes to the lower value. A target below
// the first value has no value before it: "Bad record number".
SeriesValue nearestStandardValue(StandardValueFile& file, float t);

// The first value of the file that, rounded to single, lies above t.
SeriesValue firstStandardValueAbove(StandardValueFile& file, float t);

}  // namespace trevant

#pragma once

#include "design/standard_value_file.h"

namespace trevant {

// The searches over one open series file. Each starts again at record 1 and leaves the
// file open. A file with no value above the target stops the program, naming the file.

// The nearest value of a resistor series: the first value above t (rounded to single) or
// the value before it, whichever is closer; a tie goes to the lower value. A target below
// the first value stops with "Bad record number".
float nearestStandardValue(StandardValueFile& file, float t);

// The first value of the file that, rounded to single, lies above t.
float firstStandardValueAbove(StandardValueFile& file, float t);

}  // namespace trevant

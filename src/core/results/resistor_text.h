#pragma once

#include <string_view>

namespace trevant {

// A resistor value as the parts list shows it: the number to print and the letter that
// follows it ("K", "M" or none). The thresholds are 999 and 999999 rather than 1000 and
// 1000000, so 999 shows as .9990001 K; from 22100000 on the value is shown unscaled.
struct ResistorScale {
    float shown;
    std::string_view letter;
};

ResistorScale scaleResistor(float ohms);

}  // namespace trevant

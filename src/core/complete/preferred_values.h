#pragma once

namespace trevant {

// The E12 series of resistances and the E6 series of capacitances (IEC 60063), any decade.
// The next value at or above `value`, and the next at or below it.
double e12Up(double value);
double e12Down(double value);
double e6Up(double value);
// The same in the E24 series, for the current limit's resistors.
double e24Up(double value);
double e24Down(double value);

}  // namespace trevant

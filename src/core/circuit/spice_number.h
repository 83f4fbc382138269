#pragma once

#include <string>

namespace trevant {

// A number as a netlist writes it: enough digits that it reads back as the same single.
std::string spiceNumber(double value);

}  // namespace trevant

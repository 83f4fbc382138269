#pragma once

#include <span>
#include <string_view>

#include "circuit/circuit.h"

namespace trevant {

// A pin of a KiCad library symbol: its number, its name and where its end stands from the
// symbol's origin, in grid steps with y down (the library's own y runs up).
struct SymbolPin {
    std::string_view number;
    std::string_view name;
    GridPoint offset;
};

// The pins of the symbols the circuits use, as the standard KiCad library (the
// kicad-symbols package, version 6) draws them: "Device:R", "Device:R_Potentiometer",
// "Device:C_Polarized", "Device:D_Zener", "Transistor_BJT:2N3055", "Transistor_BJT:2N3904",
// "Transistor_BJT:2N3906", "Transistor_BJT:MJ2955", "Amplifier_Operational:LM741", and for
// the complete design "Device:C", "Device:D", "Amplifier_Operational:NE5534" (IC1 with its
// compensation pins) and "Transistor_BJT:" BD139, BD140, BD911 and BD910. Empty for a
// symbol not listed. The circuit tests hold this table to the installed library.
std::span<const SymbolPin> symbolPins(std::string_view symbol);

// The pin of a symbol that carries a name ("B", "C", "E", "K", "A"), or nothing.
const SymbolPin* symbolPinNamed(std::string_view symbol, std::string_view name);

}  // namespace trevant

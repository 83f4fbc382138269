#pragma once

#include <string>

#include "circuit/circuit.h"
#include "circuit/schematic_svg.h"

namespace trevant {

// The circuit as a KiCad 6 schematic (.kicad_sch, file version 20211123), on an A4 sheet
// (A3 where the drawing would reach A4's title block) with the title block filled in:
// each part the standard library's symbol (carried in the file, as KiCad keeps them) at
// its place, with its reference, value, footprint and manufacturer's part number ("MPN")
// fields; wires as the circuit routes them, junctions where three or more ends meet, the
// input and output as global labels, the common rail as power:GND symbols, power flags
// on the input and the common rail (the nets IC1's supply pins are on), and a no-connect
// flag on each pin the circuit leaves unwired. Every UUID is derived from the
// order of writing, so the same circuit gives the same file.
std::string kicadSchematic(const Circuit& circuit, const SheetTitle& title);

}  // namespace trevant

#pragma once

#include <string>

#include "circuit/circuit.h"

namespace trevant {

// What the title block of a drawn sheet says.
struct SheetTitle {
    std::string design;   // "12 V, 2 A positive regulator, 5 % resistors"
    std::string date;     // the day of the run, "2026-12-25"
    std::string version;  // the program's, "1.4.0"
};

// The circuit as a vector schematic, black on white: every part's symbol with its
// reference and value, IC1's pin numbers, C1's positive plate marked, the input and the
// output named, junctions dotted and crossings left plain; on an A4 landscape sheet in a
// frame with the title block.
std::string schematicSvg(const Circuit& circuit, const SheetTitle& title);

// The drawing alone, cropped to it and without a size of its own, to be set into an HTML
// page that gives it its width and carries its own title.
std::string schematicSvgFigure(const Circuit& circuit);

// Each element is marked for what it is, so a program can read the drawing back:
// `<g class="part" data-reference="R1" data-value="120 Ω">` holds a part's drawing, its
// `<line class="lead" data-pin="1">` each pin's lead, ending (x2, y2) at the pin;
// `<polyline class="wire">` is a wire; `<g class="terminal" data-name="In">` a terminal,
// its circle's centre where the wire ends; `<g class="ground">` a common-rail symbol, its
// lead ending at the rail; `<circle class="junction">` a joint of three or more.

}  // namespace trevant

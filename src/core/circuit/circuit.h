#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trevant {

// The circuit as data: its parts, the nets their pins are on, and where each symbol and
// wire stands on a grid. Every written form of a circuit (the netlist, the parts lists,
// the vector and KiCad schematics) is drawn from one of these, so no two can disagree
// about a pin.
//
// The grid is KiCad's 50 mil (1.27 mm) grid, x to the right and y down; a symbol's pins
// stand where the standard KiCad library symbol named by its `symbol` has them (see
// symbols.h), so a part placed on the grid has its pins on the grid too.
//
// To add a part (the complete design builds on the drawn circuit this way):
//  1. push a Part onto `parts`: its reference, kind, value, what to buy and what it does,
//     the library symbol, a placement whose pins land on free grid points, and one PartPin
//     for each of the symbol's pins that is wired (a pin left out is not connected);
//  2. route each of its pins with a Wire on the pin's net, from the pin to a point of
//     that net: another pin, a wire's end, a terminal or a common-rail symbol; a wire may
//     cross another but may end only on such a point (never on a wire's middle);
//  3. to put it into an existing connection, move that connection's wires (and rename
//     the nets that now divide, e.g. with renameNet) so the nets say what the wires do.
// The circuit tests check that wires and pins make exactly the nets the pins name.

enum class PartKind {
    Resistor,
    Potentiometer,  // pins 1 and 3 the track's ends, 2 the wiper
    PolarisedCapacitor,
    Capacitor,
    Zener,
    Diode,  // pin 1 the cathode, as the zener's
    NpnTransistor,
    PnpTransistor,
    OpAmp,
};

struct GridPoint {
    int x = 0, y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// A symbol's orientation as KiCad takes it: turned anticlockwise on the sheet by
// `rotation` degrees (0, 90, 180 or 270), after a left-right mirror when `mirror` is set.
// A mirrored symbol is turned 0 or 180 degrees only (the two orders agree there).
struct Placement {
    GridPoint at;
    int rotation = 0;
    bool mirror = false;
    // Where the reference and, below it, the value are written, from `at` on the sheet:
    // they start there, or end there when it lies to the symbol's left (x below 0).
    GridPoint label = {3, -1};
};

struct PartPin {
    std::string number;  // as the library symbol numbers it: "1", "3" ("C" is its name)
    std::string net;
};

struct Part {
    std::string reference;  // "R1"
    PartKind kind = PartKind::Resistor;
    std::string value;        // as the parts list shows it, UTF-8: "120 Ω", "2N3055"
    std::string rating;       // what its value leaves out and it is bought by: "5 %", or ""
    std::string part;         // what to buy: "resistor 5 %", "2N3055", "NE531N"
    std::string description;  // what it does in the circuit
    std::string symbol;       // the KiCad library symbol: "Device:R"
    std::string spiceValue;   // what a SPICE line gives it: "120", "100u", a model's name
    std::string footprint;    // the KiCad footprint it is built with, once chosen
    std::string mpn;          // the manufacturer's part number, where the data holds one
    Placement place;
    std::vector<PartPin> pins;
    // The pins in the order a SPICE element line takes its nodes; a potentiometer is
    // written as two resistors split at the wiper (pins 1 and 3 its ends, 2 the wiper).
    std::vector<std::string> spiceOrder;
};

// A connection to the outside world: the input and the output.
struct Terminal {
    std::string name;  // "In", "Out"
    std::string net;
    GridPoint at;
    bool input = true;
};

// A polyline on one net; each corner is a point of the grid.
struct Wire {
    std::string net;
    std::vector<GridPoint> points;
};

struct Circuit {
    std::string name;             // "positive", "negative"
    std::string commonNet = "0";  // the common rail, shown by ground symbols
    std::vector<Part> parts;      // in the order the netlist lists them
    std::vector<Terminal> terminals;
    std::vector<GridPoint> grounds;  // where a common-rail symbol stands (its pin)
    std::vector<Wire> wires;
};

// A net and every pin on it ("Q1.C" is not used: pins are named by reference and number).
struct NetPin {
    std::string reference;
    std::string number;
    friend bool operator<(const NetPin& a, const NetPin& b) {
        return a.reference != b.reference ? a.reference < b.reference : a.number < b.number;
    }
    friend bool operator==(const NetPin&, const NetPin&) = default;
};

const Part* findPart(const Circuit& circuit, std::string_view reference);
Part* findPart(Circuit& circuit, std::string_view reference);

// The net a part's pin is on, or nothing where the pin is not wired.
std::optional<std::string> pinNet(const Part& part, std::string_view number);

// Where a part's pin stands on the grid (nothing for a number its symbol lacks).
std::optional<GridPoint> pinPoint(const Part& part, std::string_view number);

// Every net's name, in the order the pins first name them.
std::vector<std::string> netNames(const Circuit& circuit);

// Renames a net on every pin, wire and terminal that is on it.
void renameNet(Circuit& circuit, std::string_view from, std::string_view to);

// Where three or more ends meet (wire ends, a wire's corners counting twice, wired pins,
// terminals and grounds): the joints a schematic dots.
std::vector<GridPoint> junctionPoints(const Circuit& circuit);

// A point of the grid in a symbol's own frame, taken to the sheet by its placement.
GridPoint placed(const Placement& place, GridPoint offset);

}  // namespace trevant

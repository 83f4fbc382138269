#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "circuit/circuit.h"

namespace trevant::testing {

// A schematic as read back from any written form: pins and names standing at points, and
// the straight pieces of wire between points, in that form's own units.
struct ReadPoint {
    double x = 0, y = 0;
};
struct ReadSchematic {
    std::vector<std::pair<std::string, ReadPoint>> pins;    // "R1.1"
    std::vector<std::pair<std::string, ReadPoint>> labels;  // "In", "GND": one name, one net
    std::vector<std::pair<ReadPoint, ReadPoint>> segments;
};

// Each net as the set of what is on it ("R1.1", "In", "GND"), joined as a schematic editor
// joins them: at wire ends, pins and labels that meet, and labels by name. A pin that
// meets nothing is left out (a pin not connected). `faults` gets a line for each wire end
// that meets nothing and each pin, label or wire end on another wire's middle.
using NetSets = std::set<std::set<std::string>>;
NetSets readNets(const ReadSchematic& schematic, std::vector<std::string>& faults);

// The nets a circuit's pins name, the same way: its terminals by name, and "GND" on the
// common rail wherever it has a ground symbol.
NetSets describedNets(const Circuit& circuit);

// The circuit's own placement as a read-back schematic, in grid steps.
ReadSchematic placedSchematic(const Circuit& circuit);

}  // namespace trevant::testing

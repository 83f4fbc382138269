#include "circuit/circuit.h"

#include <algorithm>
#include <map>
#include <utility>

#include "circuit/symbols.h"

namespace trevant {

const Part* findPart(const Circuit& circuit, std::string_view reference) {
    for (const Part& part : circuit.parts) {
        if (part.reference == reference) return &part;
    }
    return nullptr;
}

Part* findPart(Circuit& circuit, std::string_view reference) {
    return const_cast<Part*>(findPart(std::as_const(circuit), reference));
}

std::optional<std::string> pinNet(const Part& part, std::string_view number) {
    for (const PartPin& pin : part.pins) {
        if (pin.number == number) return pin.net;
    }
    return std::nullopt;
}

GridPoint placed(const Placement& place, GridPoint offset) {
    GridPoint p = offset;
    if (place.mirror) p.x = -p.x;
    // Anticlockwise on a sheet whose y runs down.
    for (int turn = 0; turn < (place.rotation / 90) % 4; ++turn) p = {p.y, -p.x};
    return {place.at.x + p.x, place.at.y + p.y};
}

std::optional<GridPoint> pinPoint(const Part& part, std::string_view number) {
    for (const SymbolPin& pin : symbolPins(part.symbol)) {
        if (pin.number == number) return placed(part.place, pin.offset);
    }
    return std::nullopt;
}

std::vector<std::string> netNames(const Circuit& circuit) {
    std::vector<std::string> names;
    auto add = [&](const std::string& net) {
        if (std::find(names.begin(), names.end(), net) == names.end()) names.push_back(net);
    };
    for (const Part& part : circuit.parts) {
        for (const PartPin& pin : part.pins) add(pin.net);
    }
    for (const Terminal& terminal : circuit.terminals) add(terminal.net);
    if (!circuit.grounds.empty()) add(circuit.commonNet);
    return names;
}

void renameNet(Circuit& circuit, std::string_view from, std::string_view to) {
    auto rename = [&](std::string& net) {
        if (net == from) net = std::string(to);
    };
    for (Part& part : circuit.parts) {
        for (PartPin& pin : part.pins) rename(pin.net);
    }
    for (Terminal& terminal : circuit.terminals) rename(terminal.net);
    for (Wire& wire : circuit.wires) rename(wire.net);
    if (circuit.commonNet == from) circuit.commonNet = std::string(to);
}

std::vector<GridPoint> junctionPoints(const Circuit& circuit) {
    std::map<std::pair<int, int>, int> ends;
    auto add = [&](GridPoint p, int n) { ends[{p.x, p.y}] += n; };
    for (const Wire& wire : circuit.wires) {
        for (std::size_t i = 0; i < wire.points.size(); ++i)
            add(wire.points[i], i == 0 || i + 1 == wire.points.size() ? 1 : 2);
    }
    for (const Part& part : circuit.parts) {
        for (const PartPin& pin : part.pins) {
            if (auto at = pinPoint(part, pin.number)) add(*at, 1);
        }
    }
    for (const Terminal& t : circuit.terminals) add(t.at, 1);
    for (GridPoint g : circuit.grounds) add(g, 1);
    std::vector<GridPoint> dots;
    for (const auto& [at, count] : ends) {
        if (count >= 3) dots.push_back({at.first, at.second});
    }
    return dots;
}

}  // namespace trevant

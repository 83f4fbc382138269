#include "support/circuit_nets.h"

#include <cmath>
#include <map>
#include <numeric>

#include "circuit/symbols.h"

namespace trevant::testing {

namespace {

using Key = std::pair<long, long>;

Key keyOf(ReadPoint p) {
    return {std::lround(p.x * 1000), std::lround(p.y * 1000)};
}

std::string text(ReadPoint p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

struct Joiner {
    std::vector<int> parent;
    int add() {
        parent.push_back(int(parent.size()));
        return parent.back();
    }
    int root(int i) { return parent[i] == i ? i : parent[i] = root(parent[i]); }
    void join(int a, int b) { parent[root(a)] = root(b); }
};

// Strictly between a segment's ends, on the segment.
bool onMiddle(ReadPoint p, const std::pair<ReadPoint, ReadPoint>& s) {
    const double dx = s.second.x - s.first.x, dy = s.second.y - s.first.y;
    const double cross = (p.x - s.first.x) * dy - (p.y - s.first.y) * dx;
    const double length = std::hypot(dx, dy);
    if (length == 0 || std::fabs(cross) / length > 1e-3) return false;
    const double t = ((p.x - s.first.x) * dx + (p.y - s.first.y) * dy) / (length * length);
    return t > 1e-6 && t < 1 - 1e-6;
}

struct Item {
    std::string name;  // empty for a wire end
    ReadPoint at;
    int node;
};

std::vector<Item> itemsOf(const ReadSchematic& s, Joiner& joiner) {
    std::vector<Item> items;
    for (const auto& [name, at] : s.pins) items.push_back({name, at, joiner.add()});
    for (const auto& [name, at] : s.labels) items.push_back({name, at, joiner.add()});
    for (const auto& [a, b] : s.segments) {
        const int first = joiner.add(), second = joiner.add();
        joiner.join(first, second);
        items.push_back({"", a, first});
        items.push_back({"", b, second});
    }
    return items;
}

void joinMeetings(const ReadSchematic& s, std::vector<Item>& items, Joiner& joiner,
                  std::vector<std::string>& faults) {
    std::map<Key, std::vector<int>> at;
    for (int i = 0; i < int(items.size()); ++i) at[keyOf(items[i].at)].push_back(i);
    for (const auto& [key, here] : at) {
        for (int i : here) joiner.join(items[i].node, items[here.front()].node);
        if (here.size() == 1 && items[here.front()].name.empty())
            faults.push_back("a wire end meets nothing at " + text(items[here.front()].at));
    }
    for (Item& item : items) {
        for (std::size_t w = 0; w < s.segments.size(); ++w) {
            if (!onMiddle(item.at, s.segments[w])) continue;
            faults.push_back((item.name.empty() ? "a wire end" : item.name) +
                             " on a wire's middle at " + text(item.at));
            joiner.join(item.node, items[s.pins.size() + s.labels.size() + 2 * w].node);
        }
    }
}

}  // namespace

NetSets readNets(const ReadSchematic& schematic, std::vector<std::string>& faults) {
    Joiner joiner;
    std::vector<Item> items = itemsOf(schematic, joiner);
    joinMeetings(schematic, items, joiner, faults);
    std::map<std::string, int> byName;
    for (std::size_t i = schematic.pins.size(); i < schematic.pins.size() + schematic.labels.size();
         ++i) {
        auto [it, fresh] = byName.emplace(items[i].name, items[i].node);
        if (!fresh) joiner.join(items[i].node, it->second);
    }
    std::map<int, std::set<std::string>> nets;
    std::map<int, int> size;
    for (const Item& item : items) {
        ++size[joiner.root(item.node)];
        if (!item.name.empty()) nets[joiner.root(item.node)].insert(item.name);
    }
    NetSets result;
    for (const auto& [root, names] : nets) {
        const bool lonePin = size[root] == 1 && names.size() == 1;
        if (!lonePin) result.insert(names);
    }
    return result;
}

NetSets describedNets(const Circuit& circuit) {
    std::map<std::string, std::set<std::string>> nets;
    for (const Part& part : circuit.parts) {
        for (const PartPin& pin : part.pins)
            nets[pin.net].insert(part.reference + "." + pin.number);
    }
    for (const Terminal& terminal : circuit.terminals) nets[terminal.net].insert(terminal.name);
    if (!circuit.grounds.empty()) nets[circuit.commonNet].insert("GND");
    NetSets result;
    for (const auto& [net, names] : nets) result.insert(names);
    return result;
}

ReadSchematic placedSchematic(const Circuit& circuit) {
    auto point = [](GridPoint p) { return ReadPoint{double(p.x), double(p.y)}; };
    ReadSchematic s;
    for (const Part& part : circuit.parts) {
        for (const SymbolPin& pin : symbolPins(part.symbol)) {
            const std::string number(pin.number);
            s.pins.push_back({part.reference + "." + number, point(*pinPoint(part, number))});
        }
    }
    for (const Terminal& terminal : circuit.terminals)
        s.labels.push_back({terminal.name, point(terminal.at)});
    for (GridPoint ground : circuit.grounds) s.labels.push_back({"GND", point(ground)});
    for (const Wire& wire : circuit.wires) {
        for (std::size_t i = 1; i < wire.points.size(); ++i)
            s.segments.push_back({point(wire.points[i - 1]), point(wire.points[i])});
    }
    return s;
}

}  // namespace trevant::testing

#include "circuit/drawn_circuit.h"

#include <initializer_list>

#include "circuit/spice_number.h"
#include "circuit/symbols.h"
#include "console/cp437.h"
#include "design/compute_components.h"
#include "design/snap_targets.h"
#include "results/parts_list_items.h"

namespace trevant {

namespace {

// What each part is and does; the values come from the parts list, so every written form
// shows what the results screen shows.
struct PartRole {
    const char* reference;
    PartKind kind;
    const char* part;
    const char* description;
};

constexpr PartRole kRoles[] = {
    {"Q1", PartKind::NpnTransistor, "", "pass transistor"},
    {"Q2", PartKind::NpnTransistor, "", "driver transistor"},
    {"R5", PartKind::Resistor, "resistor", "load of Q2's emitter, from Q1's base to common"},
    {"IC1", PartKind::OpAmp, "NE531N", "error amplifier (op-amp)"},
    {"R1", PartKind::Resistor, "resistor", "feeds the zener current of D1"},
    {"D1", PartKind::Zener, "zener diode", "voltage reference"},
    {"R2", PartKind::Resistor, "resistor", "output divider, upper leg"},
    {"R4", PartKind::Potentiometer, "potentiometer", "output voltage trim, between R2 and R3"},
    {"R3", PartKind::Resistor, "resistor", "output divider, lower leg"},
    {"C1", PartKind::PolarisedCapacitor, "capacitor", "output capacitor"},
};

struct Pins {
    std::initializer_list<PartPin> pins;
    std::initializer_list<const char*> spiceOrder;
};

// The KiCad symbol of each part number the design may choose; the 2N3791 has none of its
// own, and the MJ2955's (the same TO-3 PNP pin-out) stands for it.
std::string transistorSymbol(const std::string& partNumber) {
    if (partNumber == "2N3791") return "Transistor_BJT:MJ2955";
    return "Transistor_BJT:" + partNumber;
}

// A transistor's pins by name, collector, base and emitter, as SPICE orders them.
void wireTransistor(Part& part, const char* c, const char* b, const char* e) {
    const char* nets[] = {c, b, e};
    const char* names[] = {"C", "B", "E"};
    for (int i = 0; i < 3; ++i) {
        const SymbolPin* pin = symbolPinNamed(part.symbol, names[i]);
        if (!pin) continue;
        part.pins.push_back({std::string(pin->number), nets[i]});
        part.spiceOrder.emplace_back(pin->number);
    }
}

void wire(Part& part, const Pins& pins) {
    part.pins.assign(pins.pins.begin(), pins.pins.end());
    part.spiceOrder.assign(pins.spiceOrder.begin(), pins.spiceOrder.end());
}

std::string toleranceText(float tolerancePercent) {
    std::string_view file = resistorFileFor(tolerancePercent);
    if (file == kTenPercentFile) return "10 %";
    if (file == kFivePercentFile) return "5 %";
    return "1 %";
}

// Resistors in ohms as chosen, the rest by the model the simulation library names.
std::string spiceValueOf(const RegulatorDesign& d, const Part& part) {
    const std::string& r = part.reference;
    const float ohms = r == "R1"   ? d.r1Value
                       : r == "R2" ? d.r2Value
                       : r == "R3" ? d.r3Value
                       : r == "R4" ? d.r4Value
                                   : d.r5Value;
    if (part.kind == PartKind::Resistor || part.kind == PartKind::Potentiometer)
        return spiceNumber(ohms);
    if (part.kind == PartKind::PolarisedCapacitor) return "100u";
    if (part.kind == PartKind::Zener) return "ZENER";
    if (part.kind == PartKind::OpAmp) return "NE531";
    return part.part;
}

Part describedPart(const RegulatorDesign& d, const PartRole& role) {
    Part part;
    part.reference = role.reference;
    part.kind = role.kind;
    part.part = role.part;
    part.description = role.description;
    for (const PartsListItem& item : partsListItems(d)) {
        if (item.label == part.reference) part.value = shownText(item.value());
    }
    if (part.part == "resistor") {
        part.rating = toleranceText(d.tolerancePercent);
        part.part += " " + part.rating;
    }
    if (part.reference == "Q1") part.part = d.q1PartNumber;
    if (part.reference == "Q2") part.part = d.q2PartNumber;
    part.spiceValue = spiceValueOf(d, part);
    return part;
}

// Where each symbol stands, and where its reference and value are written; IC1 faces
// left, its inputs at the right.
void place(Part& part, bool negative) {
    struct Spot {
        const char* reference;
        Placement positive, negative;
        GridPoint label = {3, -1};
    };
    static const Spot kSpots[] = {
        {"Q1", {{30, 15}, 90}, {{30, 15}, 90}, {3, 3}},
        {"Q2", {{22, 26}, 90}, {{22, 26}, 90}, {-1, 4}},
        {"R5", {{30, 44}}, {{30, 44}}},
        {"IC1", {{42, 36}, 0, true}, {{42, 36}, 180}, {5, 5}},
        {"R1", {{56, 22}}, {{56, 44}}},
        {"D1", {{56, 44}, 270}, {{56, 22}, 90}},
        {"R2", {{73, 20}}, {{73, 20}}},
        {"R4", {{73, 38}, 0, true}, {{73, 38}, 0, true}},
        {"R3", {{73, 46}}, {{73, 46}}},
        {"C1", {{88, 20}}, {{88, 20}, 180}},
    };
    for (const Spot& spot : kSpots) {
        if (part.reference != spot.reference) continue;
        part.place = negative ? spot.negative : spot.positive;
        part.place.label = spot.label;
    }
}

void wireResistor(Part& part, bool negative) {
    const std::string& r = part.reference;
    part.symbol = part.kind == PartKind::Potentiometer ? "Device:R_Potentiometer" : "Device:R";
    if (r == "R1" && negative) wire(part, {{{"1", "ref"}, {"2", "0"}}, {"1", "2"}});
    if (r == "R1" && !negative) wire(part, {{{"1", "out"}, {"2", "ref"}}, {"1", "2"}});
    if (r == "R2") wire(part, {{{"1", "out"}, {"2", "r4_top"}}, {"1", "2"}});
    if (r == "R3") wire(part, {{{"1", "r4_bottom"}, {"2", "0"}}, {"1", "2"}});
    if (r == "R5") wire(part, {{{"1", "driver_emitter"}, {"2", "0"}}, {"1", "2"}});
    if (r == "R4") {
        wire(part, {{{"1", "r4_top"}, {"2", "wiper"}, {"3", "r4_bottom"}}, {"1", "2", "3"}});
    }
}

void wireOpAmp(Part& part, bool negative) {
    part.symbol = "Amplifier_Operational:LM741";
    if (negative) {
        wire(part, {{{"2", "ref"}, {"3", "wiper"}, {"4", "in"}, {"6", "driver_base"}, {"7", "0"}},
                    {"2", "3", "4", "6", "7"}});
    } else {
        wire(part, {{{"2", "wiper"}, {"3", "ref"}, {"4", "0"}, {"6", "driver_base"}, {"7", "in"}},
                    {"2", "3", "4", "6", "7"}});
    }
}

// Which net each pin is on; the negative circuit has PNP transistors, exchanges IC1's
// inputs and supplies, hangs D1 from the output with R1 below it, and turns C1 over.
void wirePins(Part& part, const RegulatorDesign& d, bool negative) {
    const std::string& r = part.reference;
    if (r == "Q1" || r == "Q2") {
        part.symbol = transistorSymbol(r == "Q1" ? d.q1PartNumber : d.q2PartNumber);
        part.kind = negative ? PartKind::PnpTransistor : PartKind::NpnTransistor;
        if (r == "Q1") wireTransistor(part, "in", "driver_emitter", "out");
        if (r == "Q2") wireTransistor(part, "in", "driver_base", "driver_emitter");
    } else if (r == "IC1") {
        wireOpAmp(part, negative);
    } else if (r == "D1") {
        part.symbol = "Device:D_Zener";
        wire(part, {{{"1", "ref"}, {"2", negative ? "out" : "0"}}, {"2", "1"}});
    } else if (r == "C1") {
        part.symbol = "Device:C_Polarized";
        if (negative) wire(part, {{{"1", "0"}, {"2", "out"}}, {"2", "1"}});
        if (!negative) wire(part, {{{"1", "out"}, {"2", "0"}}, {"1", "2"}});
    } else {
        wireResistor(part, negative);
    }
}

// The wires of both polarities: the parts that change places keep their pins' points.
// Q2's collector climbs above the output rail to IC1's upper supply pin, crossing the
// rail unjoined; R5's lead crosses IC1's output and the wiper's lead the R1-D1 column.
const std::vector<Wire> kWires = {
    {"in", {{5, 13}, {14, 13}}},
    {"in", {{14, 13}, {26, 13}}},
    {"in", {{14, 13}, {14, 24}, {18, 24}}},
    {"in", {{14, 13}, {14, 9}, {44, 9}, {44, 30}}},
    {"out", {{34, 13}, {56, 13}}},
    {"out", {{56, 13}, {73, 13}}},
    {"out", {{73, 13}, {88, 13}}},
    {"out", {{88, 13}, {101, 13}}},
    {"out", {{56, 13}, {56, 19}}},
    {"out", {{73, 13}, {73, 17}}},
    {"out", {{88, 13}, {88, 17}}},
    {"driver_emitter", {{26, 24}, {30, 24}}},
    {"driver_emitter", {{30, 24}, {30, 19}}},
    {"driver_emitter", {{30, 24}, {30, 41}}},
    {"driver_base", {{22, 30}, {22, 36}, {36, 36}}},
    {"ref", {{48, 34}, {56, 34}}},
    {"ref", {{56, 25}, {56, 34}}},
    {"ref", {{56, 34}, {56, 41}}},
    {"wiper", {{48, 38}, {70, 38}}},
    {"r4_top", {{73, 23}, {73, 35}}},
    {"r4_bottom", {{73, 41}, {73, 43}}},
    {"0", {{30, 47}, {30, 49}}},
    {"0", {{44, 42}, {44, 44}}},
    {"0", {{56, 47}, {56, 49}}},
    {"0", {{73, 49}, {73, 51}}},
    {"0", {{88, 23}, {88, 25}}},
};

}  // namespace

std::string shownText(const std::string& cp437) {
    std::size_t first = cp437.find_first_not_of(' ');
    std::size_t last = cp437.find_last_not_of(' ');
    if (first == std::string::npos) return {};
    return cp437ToUtf8(cp437.substr(first, last - first + 1));
}

std::optional<Circuit> drawnCircuit(const RegulatorDesign& design) {
    if (design.backToMenu || design.polarity == Polarity::None) return std::nullopt;
    const bool negative = design.polarity == Polarity::Negative;
    Circuit circuit;
    circuit.name = polarityWord(design.polarity);
    for (const PartRole& role : kRoles) {
        Part part = describedPart(design, role);
        place(part, negative);
        wirePins(part, design, negative);
        circuit.parts.push_back(std::move(part));
    }
    circuit.terminals = {{"In", "in", {5, 13}, true}, {"Out", "out", {101, 13}, false}};
    circuit.grounds = {{30, 49}, {44, 44}, {56, 49}, {73, 51}, {88, 25}};
    circuit.wires = kWires;
    return circuit;
}

}  // namespace trevant

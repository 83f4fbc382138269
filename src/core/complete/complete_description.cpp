#include "complete/complete_description.h"

#include <algorithm>
#include <cstdlib>

#include "circuit/drawn_circuit.h"
#include "circuit/spice_number.h"
#include "circuit/symbols.h"
#include "complete/complete_circuit.h"

namespace trevant {

namespace {

// The row of the parts list a part is on: its own, or the range of parallel parts.
const CompleteRow* rowOf(const std::vector<CompleteRow>& rows, const std::string& reference) {
    for (const CompleteRow& row : rows) {
        if (row.references == reference) return &row;
        // A range, "Q101-Q105": its references are as long as its first and share its
        // letter and the digit before the number (Q1, R6).
        const auto dash = row.references.find('-');
        if (dash != std::string::npos && reference.size() == dash &&
            reference.compare(0, 2, row.references, 0, 2) == 0)
            return &row;
    }
    return nullptr;
}

void describe(Part& part, const std::vector<CompleteRow>& rows) {
    const CompleteRow* row = rowOf(rows, part.reference);
    if (!row) return;
    part.value = row->value;
    part.rating = row->rating;
    if (part.spiceValue.empty() || part.kind == PartKind::Resistor ||
        part.kind == PartKind::Capacitor)
        part.part = row->part;
    part.description = row->description;
}

void removeWire(Circuit& c, GridPoint a, GridPoint b) {
    std::erase_if(c.wires,
                  [&](const Wire& w) { return w.points.front() == a && w.points.back() == b; });
}

// A transistor's pins by name, collector, base and emitter.
void wireByName(Part& part, const std::vector<std::string>& nets) {
    const char* names[] = {"C", "B", "E"};
    part.pins.clear();
    part.spiceOrder.clear();
    for (int i = 0; i < 3; ++i) {
        const SymbolPin* pin = symbolPinNamed(part.symbol, names[i]);
        if (!pin) continue;
        part.pins.push_back({std::string(pin->number), nets[i]});
        part.spiceOrder.emplace_back(pin->number);
    }
}

// A part of the complete circuit with its symbol and its pins on the element's nets.
Part elementPart(const CircuitElement& source, bool negative) {
    CircuitElement e = source;
    for (std::string& net : e.nets) {
        if (net == "ic1_out") net = "driver_base";
    }
    Part part;
    part.reference = e.reference;
    part.spiceValue = e.model.empty() ? spiceNumber(e.value) : e.model;
    part.part = e.model;
    switch (e.kind) {
        case 'Q':
            part.kind = negative ? PartKind::PnpTransistor : PartKind::NpnTransistor;
            part.symbol = transistorSymbolOf(e.model);
            wireByName(part, e.nets);
            break;
        case 'D':  // anode, cathode
            part.kind = PartKind::Diode;
            part.symbol = "Device:D";
            part.pins = {{"1", e.nets[1]}, {"2", e.nets[0]}};
            part.spiceOrder = {"2", "1"};
            break;
        default:
            part.kind = e.kind == 'R' ? PartKind::Resistor : PartKind::Capacitor;
            part.symbol = e.kind == 'R' ? "Device:R" : "Device:C";
            part.pins = {{"1", e.nets[0]}, {"2", e.nets[1]}};
            part.spiceOrder = {"1", "2"};
    }
    return part;
}

std::string labelName(const std::string& net) {
    if (net == "in") return "In";
    if (net == "out") return "Out";
    if (net == "ic1_comp_a") return "COMP1";
    if (net == "ic1_comp_b") return "COMP8";
    return net;
}

void label(Circuit& c, const std::string& net, GridPoint from, GridPoint to, bool left) {
    c.wires.push_back({net, {from, to}});
    c.terminals.push_back({labelName(net), net, to, left});
}

// Each pin of a part set in the rows on a lead two steps long, to its label or rail.
void leadOut(Circuit& c, const Part& part) {
    for (const PartPin& pin : part.pins) {
        const GridPoint at = *pinPoint(part, pin.number);
        const int dx = at.x - part.place.at.x, dy = at.y - part.place.at.y;
        const GridPoint step = std::abs(dx) > std::abs(dy) ? GridPoint{dx > 0 ? 2 : -2, 0}
                                                           : GridPoint{0, dy > 0 ? 2 : -2};
        const GridPoint end{at.x + step.x, at.y + step.y};
        if (pin.net == c.commonNet) {
            c.wires.push_back({pin.net, {at, end}});
            c.grounds.push_back(end);
        } else {
            label(c, pin.net, at, end, step.x < 0);
        }
    }
}

// The rows below the drawing: six parts a row, every part upright.
void placeInRows(Circuit& c, std::vector<Part>& parts) {
    constexpr int kPerRow = 6, kPitch = 25, kRowPitch = 18;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& p = parts[i];
        const GridPoint at{14 + kPitch * int(i % kPerRow), 66 + kRowPitch * int(i / kPerRow)};
        const bool transistor =
            p.kind == PartKind::NpnTransistor || p.kind == PartKind::PnpTransistor;
        p.place = {at, p.kind == PartKind::Diode ? 90 : 0, false, {transistor ? 4 : 2, -1}};
        leadOut(c, p);
        c.parts.push_back(p);
    }
}

void replacePins(Part& part, const std::string& from, const std::string& to) {
    for (PartPin& pin : part.pins) {
        if (pin.net == from) pin.net = to;
    }
}

Part railPart(const CircuitElement& e, GridPoint at, const std::vector<CompleteRow>& rows,
              GridPoint labelAt) {
    Part part = elementPart(e, false);
    part.place = {at, 90, false, labelAt};
    describe(part, rows);
    return part;
}

// The pass transistor's emitter through R601 (in parallel) and R7 to the output rail, and
// a label on the sense node for R8 below.
void senseRail(Circuit& c, const CompleteDesign& d, const std::vector<CircuitElement>& elements,
               const std::vector<CompleteRow>& rows) {
    Part& q1 = *findPart(c, "Q1");
    q1.reference = passReference(d, 0);
    q1.place.label = {-3, 3};
    const std::string emitter = d.pass.count == 1 ? "sense" : "e_" + passNumber(0);
    replacePins(q1, "out", emitter);
    removeWire(c, {34, 13}, {56, 13});
    for (const CircuitElement& e : elements) {
        if (e.reference == "R601") c.parts.push_back(railPart(e, {38, 13}, rows, {-2, 3}));
        if (e.reference == "R7") c.parts.push_back(railPart(e, {48, 13}, rows, {0, 3}));
    }
    if (d.pass.count > 1) {
        c.wires.push_back({emitter, {{34, 13}, {35, 13}}});
        c.wires.push_back({"sense", {{41, 13}, {45, 13}}});
    } else {
        c.wires.push_back({"sense", {{34, 13}, {45, 13}}});
    }
    c.wires.push_back({"out", {{51, 13}, {56, 13}}});
    label(c, "sense", {45, 13}, {45, 7}, false);
}

// R11 and R12 before IC1's inputs, the input at y 34 from the reference (IC1's + in the
// positive circuit, its - in the negative), the one at y 38 from the wiper, by R4; a
// label on the inverting input for C2.
void inputResistors(Circuit& c, const CompleteDesign& d,
                    const std::vector<CircuitElement>& elements,
                    const std::vector<CompleteRow>& rows) {
    Part& ic1 = *findPart(c, "IC1");
    for (PartPin& pin : ic1.pins) {
        if (pin.number == "2") pin.net = "inv";
        if (pin.number == "3") pin.net = "noninv";
    }
    const bool n = d.negative;
    removeWire(c, {48, 34}, {56, 34});
    removeWire(c, {48, 38}, {70, 38});
    for (const CircuitElement& e : elements) {
        const bool top = e.reference == (n ? "R11" : "R12");
        if (e.reference != "R11" && e.reference != "R12") continue;
        Part part = elementPart(e, n);
        part.place = top ? Placement{{52, 34}, 270, false, {-1, -4}}
                         : Placement{{63, 38}, 270, false, {4, 3}};
        describe(part, rows);
        c.parts.push_back(part);
    }
    c.wires.push_back({n ? "inv" : "noninv", {{48, 34}, {49, 34}}});
    c.wires.push_back({"ref", {{55, 34}, {56, 34}}});
    c.wires.push_back({n ? "noninv" : "inv", {{48, 38}, {60, 38}}});
    if (n) label(c, "inv", {49, 34}, {49, 26}, false);
    if (!n) label(c, "inv", {60, 38}, {60, 30}, false);
}

// The wiper's lead, with a label for C3 where the design has one.
void wiperWire(Circuit& c, const CompleteDesign& d) {
    if (d.compensation.wiperFarads <= 0) {
        c.wires.push_back({"wiper", {{66, 38}, {70, 38}}});
        return;
    }
    c.wires.push_back({"wiper", {{66, 38}, {68, 38}}});
    c.wires.push_back({"wiper", {{68, 38}, {70, 38}}});
    label(c, "wiper", {68, 38}, {68, 34}, true);
}

// Q2 the driver the design chose, behind Q4 where it has a pre-driver; labels on the
// drive and on Q1's base for the parts below.
void driverStage(Circuit& c, const CompleteDesign& d) {
    Part& q2 = *findPart(c, "Q2");
    const bool preDriver = !d.preDriver.part.empty();
    q2.part = q2.value = d.driver.part;
    q2.symbol = transistorSymbolOf(d.driver.part);
    wireByName(q2, {"in", preDriver ? "q2_base" : "driver_base", "q1_base"});
    if (preDriver) {
        removeWire(c, {22, 30}, {36, 36});
        label(c, "q2_base", {22, 30}, {22, 40}, true);
        c.wires.push_back({"driver_base", {{36, 36}, {34, 36}}});
        label(c, "driver_base", {34, 36}, {34, 52}, false);
    } else {
        label(c, "driver_base", {22, 36}, {22, 40}, true);
    }
    if (preDriver || d.pass.count > 1) label(c, "q1_base", {30, 24}, {34, 24}, false);
}

// C4 at IC1's compensation pins, taken as 1 and 8 (an assumption: the pin-out found
// names no compensation pins), each on a short lead to its label; IC1 faces left in both
// circuits, turned over in the negative one. The drawn circuit's library symbol has no
// pin 8 to wire (it marks it not connected), so IC1 takes the symbol of an op-amp that
// brings its compensation out there, with the same pins 1 to 7.
void compensationPins(Circuit& c) {
    Part& ic1 = *findPart(c, "IC1");
    ic1.symbol = "Amplifier_Operational:NE5534";
    ic1.pins.push_back({"1", "ic1_comp_a"});
    ic1.pins.push_back({"8", "ic1_comp_b"});
    for (const char* number : {"1", "8"}) {
        const GridPoint at = *pinPoint(ic1, number);
        label(c, *pinNet(ic1, number), at, {at.x, at.y < 36 ? at.y - 3 : 48}, true);
    }
}

bool inRail(const std::string& reference, const CompleteDesign& d) {
    static const char* const kInline[] = {"R1", "R2",  "R3",   "R4", "R5",  "C1", "Q2",
                                          "D1", "IC1", "R601", "R7", "R11", "R12"};
    for (const char* r : kInline) {
        if (reference == r) return true;
    }
    return reference == passReference(d, 0);
}

}  // namespace

std::string transistorSymbolOf(const std::string& partNumber) {
    if (partNumber == "2N3791") return "Transistor_BJT:MJ2955";
    if (partNumber == "TIP41C") return "Transistor_BJT:BD911";
    if (partNumber == "TIP42C") return "Transistor_BJT:BD910";
    return "Transistor_BJT:" + partNumber;
}

std::optional<Circuit> completeDescription(const RegulatorDesign& design,
                                           const CompleteDesign& complete,
                                           const std::vector<CompleteRow>& rows) {
    std::optional<Circuit> c = drawnCircuit(design);
    if (!c) return std::nullopt;
    const std::vector<CircuitElement> elements = completeCircuit(design, complete);
    renameNet(*c, "driver_emitter", "q1_base");
    senseRail(*c, complete, elements, rows);
    inputResistors(*c, complete, elements, rows);
    wiperWire(*c, complete);
    driverStage(*c, complete);
    compensationPins(*c);
    for (Part& part : c->parts) describe(part, rows);
    std::vector<Part> below;
    for (const CircuitElement& e : elements) {
        if (inRail(e.reference, complete)) continue;
        below.push_back(elementPart(e, complete.negative));
        describe(below.back(), rows);
    }
    placeInRows(*c, below);
    return c;
}

}  // namespace trevant

#include "circuit/kicad_schematic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "circuit/kicad_library.h"
#include "circuit/symbols.h"
#include "console/decimal_text.h"

namespace trevant {

namespace {

constexpr double kStep = 1.27;  // mm, KiCad's 50 mil grid
constexpr int kMargin = 24;     // grid steps from the sheet's corner to the grid's origin

// Writes the forms in order, numbering the UUIDs as it goes.
class KicadWriter {
public:
    std::string out;

    std::string uuid() {
        char text[40];
        std::snprintf(text, sizeof text, "7e5a1c00-0000-4000-8000-%012x", ++count_);
        return text;
    }
    static std::string mm(double grid) {
        std::string s = fixedText((grid + kMargin) * kStep, 4);
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    static std::string at(double x, double y, int angle) {
        return "(at " + mm(x) + " " + mm(y) + " " + std::to_string(angle) + ")";
    }
    static std::string point(double x, double y) { return "(at " + mm(x) + " " + mm(y) + ")"; }

private:
    unsigned count_ = 0;
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string effects(const char* extra = "") {
    return "(effects (font (size 1.27 1.27))" + std::string(extra) + ")";
}

std::string property(const char* name, const std::string& value, int id, const std::string& at,
                     const char* extra) {
    return "    (property \"" + std::string(name) + "\" " + quoted(value) + " (id " +
           std::to_string(id) + ") " + at + " " + effects(extra) + ")\n";
}

// A4 landscape, or A3 where the drawing (a long row of parallel parts) would reach the
// title block at the foot of an A4 sheet: below 160 mm or right of 270 mm.
const char* paperFor(const Circuit& circuit) {
    int right = 0, low = 0;
    auto reach = [&](GridPoint p) { right = std::max(right, p.x), low = std::max(low, p.y); };
    for (const Part& part : circuit.parts) reach({part.place.at.x + 8, part.place.at.y + 8});
    for (const Wire& wire : circuit.wires) {
        for (GridPoint p : wire.points) reach(p);
    }
    for (GridPoint g : circuit.grounds) reach({g.x, g.y + 3});
    return (low + kMargin) * kStep > 160 || (right + kMargin) * kStep > 270 ? "A3" : "A4";
}

void header(KicadWriter& w, const Circuit& circuit, const SheetTitle& title) {
    w.out += "(kicad_sch (version 20211123) (generator eeschema)\n\n  (uuid " + w.uuid() +
             ")\n\n  (paper \"" + paperFor(circuit) + "\")\n\n";
    w.out += "  (title_block\n    (title " + quoted("TREVANT linear series regulator") +
             ")\n    (date " + quoted(title.date) + ")\n    (rev " +
             quoted("trevant " + title.version) + ")\n    (comment 1 " + quoted(title.design) +
             ")\n    (comment 2 " + quoted("the " + circuit.name + " circuit") + ")\n  )\n\n";
}

void librarySymbols(KicadWriter& w, const Circuit& circuit) {
    std::set<std::string> ids = {"power:GND", "power:PWR_FLAG"};
    for (const Part& part : circuit.parts) ids.insert(part.symbol);
    w.out += "  (lib_symbols\n";
    for (const std::string& id : ids) w.out += "    " + std::string(librarySymbol(id)) + "\n";
    w.out += "  )\n\n";
}

void wires(KicadWriter& w, const Circuit& circuit) {
    for (GridPoint j : junctionPoints(circuit)) {
        w.out += "  (junction " + KicadWriter::point(j.x, j.y) +
                 " (diameter 0) (color 0 0 0 0)\n    (uuid " + w.uuid() + ")\n  )\n";
    }
    for (const Wire& wire : circuit.wires) {
        for (std::size_t i = 1; i < wire.points.size(); ++i) {
            const GridPoint a = wire.points[i - 1], b = wire.points[i];
            w.out += "  (wire (pts (xy " + KicadWriter::mm(a.x) + " " + KicadWriter::mm(a.y) +
                     ") (xy " + KicadWriter::mm(b.x) + " " + KicadWriter::mm(b.y) +
                     "))\n    (stroke (width 0) (type default) (color 0 0 0 0))\n    (uuid " +
                     w.uuid() + ")\n  )\n";
        }
    }
}

// The input points left, the output right; each names its net across the sheet.
void labels(KicadWriter& w, const Circuit& circuit) {
    for (const Terminal& t : circuit.terminals) {
        w.out += "  (global_label " + quoted(t.name) + " (shape " + (t.input ? "input" : "output") +
                 ") " + KicadWriter::at(t.at.x, t.at.y, t.input ? 180 : 0) +
                 " (fields_autoplaced)\n    " +
                 effects(t.input ? " (justify right)" : " (justify left)") + "\n    (uuid " +
                 w.uuid() +
                 ")\n    (property \"Intersheet References\" \"${INTERSHEET_REFS}\" (id 0) " +
                 KicadWriter::at(t.at.x, t.at.y, 0) + " " + effects(" hide") + ")\n  )\n";
    }
}

// Each pin of a symbol the circuit leaves unwired, but for those the library itself marks
// as not connected (hidden, of type no_connect: the op-amp's pin 8).
void noConnects(KicadWriter& w, const Circuit& circuit) {
    for (const Part& part : circuit.parts) {
        for (const SymbolPin& pin : symbolPins(part.symbol)) {
            if (pinNet(part, pin.number) || pin.name == "NC") continue;
            const GridPoint at = *pinPoint(part, pin.number);
            w.out +=
                "  (no_connect " + KicadWriter::point(at.x, at.y) + " (uuid " + w.uuid() + "))\n";
        }
    }
}

struct Instance {
    std::string uuid, reference, value, footprint;
};

std::string symbolHead(const Part& part) {
    const Placement& p = part.place;
    return "  (symbol (lib_id " + quoted(part.symbol) + ") " +
           KicadWriter::at(p.at.x, p.at.y, p.rotation) + (p.mirror ? " (mirror y)" : "") +
           " (unit 1)\n    (in_bom yes) (on_board yes)\n";
}

Instance symbol(KicadWriter& w, const Part& part) {
    const Instance instance{w.uuid(), part.reference, part.value, part.footprint};
    const Placement& p = part.place;
    const double lx = p.at.x + p.label.x, ly = p.at.y + p.label.y;
    // KiCad takes a field's justification in the symbol's frame: where the symbol's own x
    // axis comes to point left or up on the sheet, left and right change places.
    const GridPoint axis = placed({{0, 0}, p.rotation, p.mirror}, {1, 0});
    const bool flipped = axis.x < 0 || axis.y < 0;
    const char* justify = (p.label.x < 0) != flipped ? " (justify right)" : " (justify left)";
    const std::string here = KicadWriter::at(p.at.x, p.at.y, 0);
    // KiCad turns a field with its symbol: a quarter-turned symbol's fields are turned a
    // quarter back so that they read across, as the drawing's do.
    const int across = p.rotation % 180 == 90 ? 90 : 0;
    w.out += symbolHead(part) + "    (uuid " + instance.uuid + ")\n";
    w.out += property("Reference", part.reference, 0, KicadWriter::at(lx, ly, across), justify);
    w.out += property("Value", part.value, 1, KicadWriter::at(lx, ly + 2, across), justify);
    w.out += property("Footprint", part.footprint, 2, here, " hide");
    w.out += property("Datasheet", "~", 3, here, " hide");
    w.out += property("MPN", part.mpn, 4, here, " hide");
    w.out += property("Description", part.description, 5, here, " hide");
    for (const SymbolPin& pin : symbolPins(part.symbol))
        w.out += "    (pin " + quoted(std::string(pin.number)) + " (uuid " + w.uuid() + "))\n";
    w.out += "  )\n\n";
    return instance;
}

Instance ground(KicadWriter& w, GridPoint g, int n) {
    const Instance instance{w.uuid(), "#PWR0" + std::to_string(100 + n), "GND", ""};
    w.out += "  (symbol (lib_id \"power:GND\") " + KicadWriter::at(g.x, g.y, 0) +
             " (unit 1)\n    (in_bom yes) (on_board yes)\n    (uuid " + instance.uuid + ")\n";
    w.out +=
        property("Reference", instance.reference, 0, KicadWriter::at(g.x, g.y + 5, 0), " hide");
    w.out += property("Value", "GND", 1, KicadWriter::at(g.x, g.y + 3, 0), "");
    w.out += property("Footprint", "", 2, KicadWriter::at(g.x, g.y, 0), " hide");
    w.out += property("Datasheet", "", 3, KicadWriter::at(g.x, g.y, 0), " hide");
    w.out += "    (pin \"1\" (uuid " + w.uuid() + "))\n  )\n\n";
    return instance;
}

// A power flag: where the power of IC1's supply pins comes from, for KiCad's electrical
// rules, which take a supply pin for undriven until a power output meets its net. Its pin
// stands at `at`, the flag pointing up (rotation 0) or right (270), its name beyond it.
Instance powerFlag(KicadWriter& w, GridPoint at, int rotation, int n) {
    const Instance instance{w.uuid(), "#FLG0" + std::to_string(100 + n), "PWR_FLAG", ""};
    const bool up = rotation == 0;
    // A field turns with its symbol: the turned flag's name is turned back to read across.
    const std::string name =
        up ? KicadWriter::at(at.x, at.y - 3, 0) : KicadWriter::at(at.x + 3, at.y, 90);
    w.out += "  (symbol (lib_id \"power:PWR_FLAG\") " + KicadWriter::at(at.x, at.y, rotation) +
             " (unit 1)\n    (in_bom yes) (on_board yes)\n    (uuid " + instance.uuid + ")\n";
    w.out += property("Reference", instance.reference, 0, name, " hide");
    w.out += property("Value", "PWR_FLAG", 1, name, up ? "" : " (justify left)");
    w.out += property("Footprint", "", 2, KicadWriter::at(at.x, at.y, 0), " hide");
    w.out += property("Datasheet", "~", 3, KicadWriter::at(at.x, at.y, 0), " hide");
    w.out += "    (pin \"1\" (uuid " + w.uuid() + "))\n  )\n\n";
    return instance;
}

// Flags on the two nets IC1 takes its supply from: at the input's label, pointing up, and
// at the highest common-rail symbol (the rightmost of those as high), pointing right, where
// the drawing leaves room.
void powerFlags(KicadWriter& w, const Circuit& circuit, std::vector<Instance>& all) {
    int n = 0;
    for (const Terminal& t : circuit.terminals) {
        if (t.input && n == 0) all.push_back(powerFlag(w, t.at, 0, ++n));
    }
    if (circuit.grounds.empty()) return;
    GridPoint top = circuit.grounds.front();
    for (GridPoint g : circuit.grounds) {
        if (g.y < top.y || (g.y == top.y && g.x > top.x)) top = g;
    }
    all.push_back(powerFlag(w, top, 270, ++n));
}

void instances(KicadWriter& w, const std::vector<Instance>& all) {
    w.out += "  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n\n  (symbol_instances\n";
    for (const Instance& i : all) {
        w.out += "    (path " + quoted("/" + i.uuid) + "\n      (reference " + quoted(i.reference) +
                 ") (unit 1) (value " + quoted(i.value) + ") (footprint " + quoted(i.footprint) +
                 ")\n    )\n";
    }
    w.out += "  )\n)\n";
}

}  // namespace

std::string kicadSchematic(const Circuit& circuit, const SheetTitle& title) {
    KicadWriter w;
    header(w, circuit, title);
    librarySymbols(w, circuit);
    wires(w, circuit);
    labels(w, circuit);
    noConnects(w, circuit);
    w.out += "\n";
    std::vector<Instance> all;
    for (const Part& part : circuit.parts) all.push_back(symbol(w, part));
    for (std::size_t i = 0; i < circuit.grounds.size(); ++i)
        all.push_back(ground(w, circuit.grounds[i], int(i) + 1));
    powerFlags(w, circuit, all);
    instances(w, all);
    return w.out;
}

}  // namespace trevant

#include "circuit/kicad_schematic.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "circuit/drawn_circuit.h"
#include "complete/complete_fixture.h"
#include "review/footprints.h"
#include "review/review_fixture.h"
#include "support/circuit_nets.h"
#include "support/file_bytes.h"
#include "support/sexpr.h"

namespace trevant {
namespace {

using testing::ReadPoint;
using testing::Sexpr;

struct LibraryPin {
    std::string number;
    std::string type;  // the pin's electrical type: "passive", "power_in", "no_connect"
    ReadPoint at;      // as the library has it, y up, mm
};

// A symbol's pins as the installed kicad-symbols library draws them ("Device:R").
std::vector<LibraryPin> libraryPins(const std::string& id) {
    static std::map<std::string, Sexpr> libraries;
    const std::string library = id.substr(0, id.find(':')), name = id.substr(id.find(':') + 1);
    auto it = libraries.find(library);
    if (it == libraries.end()) {
        const auto file =
            std::filesystem::path(TREVANT_KICAD_SYMBOL_DIR) / (library + ".kicad_sym");
        it = libraries.emplace(library, testing::parseSexpr(testing::fileBytes(file))).first;
    }
    std::vector<LibraryPin> pins;
    if (it->second.items.empty()) return pins;
    for (const Sexpr* symbol : it->second.items.front().children("symbol")) {
        if (symbol->at(1) != name) continue;
        for (const Sexpr* unit : symbol->children("symbol")) {
            for (const Sexpr* pin : unit->children("pin")) {
                const Sexpr* at = pin->child("at");
                pins.push_back({pin->child("number")->at(1),
                                pin->at(1),
                                {std::stod(at->at(1)), std::stod(at->at(2))}});
            }
        }
    }
    return pins;
}

// A library point on the sheet as KiCad places a symbol: the library's y turned down,
// mirrored left to right for (mirror y), turned anticlockwise by the angle.
ReadPoint onSheet(const Sexpr& symbol, ReadPoint p) {
    const Sexpr* at = symbol.child("at");
    double x = p.x, y = -p.y;
    if (const Sexpr* mirror = symbol.child("mirror")) {
        if (mirror->at(1) == "y") x = -x;
        if (mirror->at(1) == "x") y = -y;
    }
    for (int turn = 0; turn < std::stoi(at->at(3)) / 90; ++turn) {
        const double turned = y;
        y = -x, x = turned;
    }
    return {std::stod(at->at(1)) + x, std::stod(at->at(2)) + y};
}

std::string propertyOf(const Sexpr& symbol, const std::string& name) {
    for (const Sexpr* property : symbol.children("property")) {
        if (property->at(1) == name) return property->at(2);
    }
    return "?";
}

ReadPoint pointOf(const Sexpr& form) {
    const Sexpr* at = form.head() == "xy" ? &form : form.child("at");
    return {std::stod(at->at(1)), std::stod(at->at(2))};
}

// The schematic as KiCad would connect it: each symbol's pins where the installed library
// puts them, GND symbols and global labels by name, and the wires; each pin's electrical
// type into `types` by its name ("R1.1"; a power flag's "#FLG0101.1"). A pin the library
// types as not connected (the LM741's pin 8) is on no net in KiCad, whatever meets it:
// a wire or label there joins nothing of the symbol's.
testing::ReadSchematic readKicad(const Sexpr& sheet, std::map<std::string, std::string>& types) {
    testing::ReadSchematic read;
    for (const Sexpr* symbol : sheet.children("symbol")) {
        const std::string id = symbol->child("lib_id")->at(1);
        const std::string reference = propertyOf(*symbol, "Reference");
        for (const LibraryPin& pin : libraryPins(id)) {
            const ReadPoint at = onSheet(*symbol, pin.at);
            if (pin.type == "no_connect") continue;
            if (id == "power:GND") {
                read.labels.push_back({"GND", at});
                continue;
            }
            read.pins.push_back({reference + "." + pin.number, at});
            types[reference + "." + pin.number] = pin.type;
        }
    }
    for (const Sexpr* label : sheet.children("global_label"))
        read.labels.push_back({label->at(1), pointOf(*label)});
    for (const Sexpr* wire : sheet.children("wire")) {
        const auto ends = wire->child("pts")->children("xy");
        read.segments.push_back({pointOf(*ends.at(0)), pointOf(*ends.at(1))});
    }
    return read;
}

// The nets as KiCad's electrical rules check reads them: a fault for each net with a
// power input pin on it (IC1's supply pins) but no power output (a power flag) to drive
// it, and for each global label on a net with fewer than two symbols' pins. Returns the
// nets with the power flags taken off, to compare with the circuit's.
testing::NetSets checkedNets(const Sexpr& sheet, std::vector<std::string>& faults) {
    std::map<std::string, std::string> types;
    const testing::NetSets read = testing::readNets(readKicad(sheet, types), faults);
    testing::NetSets nets;
    for (const std::set<std::string>& net : read) {
        std::set<std::string> named;
        bool driven = false;
        std::string supply, label;
        int pins = 0;
        for (const std::string& name : net) {
            driven = driven || types[name] == "power_out";
            if (types[name] == "power_in") supply = name;
            if (!name.starts_with("#FLG")) named.insert(name);
            if (name.find('.') == std::string::npos && name != "GND") label = name;
            pins += name.find('.') != std::string::npos && !name.starts_with("#");
        }
        if (!supply.empty() && !driven) faults.push_back(supply + ": a power input undriven");
        if (!label.empty() && pins < 2) faults.push_back(label + ": a label on a lone pin");
        nets.insert(named);
    }
    return nets;
}

// KiCad takes a symbol for annotated where its reference ends in its number ("R6", "Q101";
// "Q1A" would be part A of a many-part Q1 not yet numbered), each reference once.
void checkAnnotated(const Sexpr& sheet) {
    std::set<std::string> seen;
    for (const Sexpr* symbol : sheet.children("symbol")) {
        const std::string reference = propertyOf(*symbol, "Reference");
        EXPECT_TRUE(!reference.empty() && std::isdigit((unsigned char)reference.back()))
            << reference << " is not annotated";
        EXPECT_TRUE(seen.insert(reference).second) << reference << " twice";
    }
}

using KicadSchematic = testing::ReviewFixture;

// Read back as KiCad reads it, with every pin where the installed library puts it, the
// sheet has the circuit's parts on the circuit's nets and no wire end left open; each
// part carries its value, footprint and manufacturer's part number, each library symbol
// it uses is carried in, and it is the installed library's own.
TEST_F(KicadSchematic, ReadsBackAsTheCircuitsPartsOnTheirNets) {
    for (float volts : {12.0f, -12.0f}) {
        SCOPED_TRACE(volts);
        Circuit c = *drawnCircuit(designFor(volts, 2, 5));
        chooseFootprints(c, reviewFor(volts, 2, 5));
        const Sexpr file = testing::parseSexpr(kicadSchematic(c, {"t", "2026-12-25", "9"}));
        ASSERT_EQ(file.items.size(), 1u);
        const Sexpr& sheet = file.items.front();
        EXPECT_EQ(sheet.head(), "kicad_sch");
        EXPECT_EQ(sheet.child("version")->at(1), "20211123");
        std::vector<std::string> faults;
        EXPECT_EQ(checkedNets(sheet, faults), testing::describedNets(c));
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        checkAnnotated(sheet);
        for (const Part& part : c.parts) {
            const Sexpr* symbol = nullptr;
            for (const Sexpr* s : sheet.children("symbol"))
                if (propertyOf(*s, "Reference") == part.reference) symbol = s;
            ASSERT_TRUE(symbol) << part.reference;
            EXPECT_EQ(propertyOf(*symbol, "Value"), part.value);
            EXPECT_EQ(propertyOf(*symbol, "Footprint"), part.footprint);
            EXPECT_NE(part.footprint, "") << part.reference;
            EXPECT_EQ(propertyOf(*symbol, "MPN"), part.mpn);
        }
        for (const Sexpr* carried : sheet.child("lib_symbols")->children("symbol")) {
            const std::string id = carried->at(1);
            std::vector<std::string> installed, copied;
            for (const auto& pin : libraryPins(id)) installed.push_back(pin.number);
            for (const Sexpr* unit : carried->children("symbol"))
                for (const Sexpr* pin : unit->children("pin"))
                    copied.push_back(pin->child("number")->at(1));
            EXPECT_EQ(copied, installed) << id;
        }
    }
}

// The footprints follow the classes the review buys in and the packages of the parts.
TEST_F(KicadSchematic, FootprintsFollowTheClassesAndPackages) {
    Circuit c = *drawnCircuit(designFor(12, 2, 5));
    chooseFootprints(c, reviewFor(12, 2, 5));
    const std::map<std::string, std::string> expected = {
        {"R1", "Resistor_THT:R_Axial_DIN0414_L11.9mm_D4.5mm_P15.24mm_Horizontal"},  // 1 W
        {"R2", "Resistor_THT:R_Axial_DIN0204_L3.6mm_D1.6mm_P7.62mm_Horizontal"},    // 1/8 W
        {"C1", "Capacitor_THT:CP_Radial_D6.3mm_P2.50mm"},                           // 25 V
        {"D1", "Diode_THT:D_DO-41_SOD81_P10.16mm_Horizontal"},                      // 1 W
        {"Q1", "Package_TO_SOT_THT:TO-3"},
        {"Q2", "Package_TO_SOT_THT:TO-92_Inline"},
        {"IC1", "Package_DIP:DIP-8_W7.62mm"},
    };
    for (const auto& [reference, footprint] : expected)
        EXPECT_EQ(findPart(c, reference)->footprint, footprint) << reference;
    EXPECT_EQ(findPart(c, "Q1")->mpn, "2N3055");
    EXPECT_EQ(findPart(c, "R1")->mpn, "");
}

using KicadComplete = testing::CompleteFixture;

// The complete design's sheet too: its parts on its nets, every wire end met, each symbol
// the installed library's, with its pins where the library puts them.
TEST_F(KicadComplete, ReadsBackAsTheCircuitsPartsOnTheirNets) {
    for (const auto& [volts, amps] : kCases) {
        SCOPED_TRACE(std::to_string(volts) + " V " + std::to_string(amps) + " A");
        const Circuit c = completeFor(volts, amps).circuit;
        const Sexpr file = testing::parseSexpr(kicadSchematic(c, {"t", "2026-12-25", "9"}));
        ASSERT_EQ(file.items.size(), 1u);
        const Sexpr& sheet = file.items.front();
        std::vector<std::string> faults;
        EXPECT_EQ(checkedNets(sheet, faults), testing::describedNets(c));
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        checkAnnotated(sheet);
        // A long row of parallel pass transistors takes the larger sheet.
        EXPECT_EQ(sheet.child("paper")->at(1), amps >= 10 ? "A3" : "A4");
        for (const Part& part : c.parts) {
            EXPECT_FALSE(libraryPins(part.symbol).empty()) << part.symbol;
            EXPECT_NE(part.footprint, "") << part.reference;
        }
    }
}

}  // namespace
}  // namespace trevant

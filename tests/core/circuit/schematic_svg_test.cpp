#include "circuit/schematic_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/drawn_circuit.h"
#include "complete/complete_fixture.h"
#include "support/circuit_nets.h"
#include "support/design_fixture.h"

namespace trevant {
namespace {

using testing::ReadPoint;
using testing::ReadSchematic;

// One element's start tag: its name and attributes; "/g" for a group's end.
struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // what follows the tag up to the next one
};

std::vector<Tag> tagsOf(const std::string& svg) {
    std::vector<Tag> tags;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        std::istringstream in(svg.substr(at + 1, end - at - 1));
        Tag tag;
        in >> tag.name;
        std::string rest((std::istreambuf_iterator<char>(in)), {});
        for (std::size_t eq = rest.find("=\""); eq != std::string::npos; eq = rest.find("=\"")) {
            const std::size_t nameStart = rest.find_last_of(' ', eq) + 1;
            const std::size_t close = rest.find('"', eq + 2);
            tag.attributes[rest.substr(nameStart, eq - nameStart)] =
                rest.substr(eq + 2, close - eq - 2);
            rest = rest.substr(close + 1);
        }
        tag.text = svg.substr(end + 1, svg.find('<', end) - end - 1);
        tags.push_back(std::move(tag));
    }
    return tags;
}

double number(const Tag& tag, const char* name) {
    return std::stod(tag.attributes.at(name));
}

std::vector<ReadPoint> pointsOf(const std::string& text) {
    std::vector<ReadPoint> points;
    std::istringstream in(text);
    double x, y;
    char comma;
    while (in >> x >> comma >> y) points.push_back({x, y});
    return points;
}

// The schematic as its marked elements give it: each part's leads, the wires, the
// terminals' circles and the grounds' leads; and every text of each part's group.
struct ReadSvg {
    ReadSchematic schematic;
    std::map<std::string, std::vector<std::string>> texts;  // by reference, "" outside parts
};

void readTag(const Tag& tag, std::string& group, std::string& part, ReadSvg& read) {
    const auto cls = tag.attributes.count("class") ? tag.attributes.at("class") : "";
    if (tag.name == "g") {
        group = cls == "terminal" ? tag.attributes.at("data-name") : cls;
        if (cls == "part") part = tag.attributes.at("data-reference");
    } else if (tag.name == "/g") {
        group.clear(), part.clear();
    } else if (tag.name == "line" && cls == "lead") {
        const ReadPoint end{number(tag, "x2"), number(tag, "y2")};
        if (group == "ground") read.schematic.labels.push_back({"GND", end});
        if (!part.empty())
            read.schematic.pins.push_back({part + "." + tag.attributes.at("data-pin"), end});
    } else if (tag.name == "polyline" && cls == "wire") {
        const auto points = pointsOf(tag.attributes.at("points"));
        for (std::size_t i = 1; i < points.size(); ++i)
            read.schematic.segments.push_back({points[i - 1], points[i]});
    } else if (tag.name == "circle" && !group.empty() && group != "part" && group != "ground") {
        read.schematic.labels.push_back({group, {number(tag, "cx"), number(tag, "cy")}});
    } else if (tag.name == "text") {
        read.texts[part].push_back(tag.text);
    }
}

ReadSvg readSvg(const std::string& svg) {
    ReadSvg read;
    std::string group, part;
    for (const Tag& tag : tagsOf(svg)) readTag(tag, group, part, read);
    return read;
}

// Read back from its elements, the drawing has the circuit's parts on the circuit's
// nets, each part named with its value, and IC1's wired pins numbered.
TEST(SchematicSvg, ReadsBackAsTheCircuitsPartsOnTheirNets) {
    for (bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative" : "positive");
        const Circuit c = *drawnCircuit(testing::computedDesign(negative, 12, 2, 5));
        for (const std::string& svg :
             {schematicSvg(c, {"12 V, 2 A", "2026-12-25", "9.9.9"}), schematicSvgFigure(c)}) {
            const ReadSvg read = readSvg(svg);
            std::vector<std::string> faults;
            EXPECT_EQ(testing::readNets(read.schematic, faults), testing::describedNets(c));
            EXPECT_TRUE(faults.empty()) << faults.front();
            for (const Part& part : c.parts) {
                std::vector<std::string> expected = {part.reference, part.value};
                if (part.kind == PartKind::OpAmp) {
                    for (const char* pin : {"2", "3", "4", "6", "7"}) expected.push_back(pin);
                }
                std::sort(expected.begin(), expected.end());
                std::vector<std::string> texts = read.texts.at(part.reference);
                std::sort(texts.begin(), texts.end());
                EXPECT_EQ(texts, expected) << part.reference;
            }
        }
    }
}

// The sheet is A4 landscape, and its title block names the design, the day and the version.
TEST(SchematicSvg, SheetIsA4WithItsTitleBlock) {
    const Circuit c = *drawnCircuit(testing::computedDesign(false, 12, 2, 5));
    const std::string svg = schematicSvg(c, {"12 V & 2 A", "2026-12-25", "9.9.9"});
    EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""),
              std::string::npos);
    const auto texts = readSvg(svg).texts.at("");
    for (const char* text : {"12 V &amp; 2 A", "Date: 2026-12-25", "trevant 9.9.9, A4"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    for (const char* name : {"In", "Out"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
    }
}

using SchematicSvgComplete = testing::CompleteFixture;

// The complete design's drawing reads back as its parts on its nets, each part named.
TEST_F(SchematicSvgComplete, ReadsBackAsTheCircuitsPartsOnTheirNets) {
    for (const auto& [volts, amps] : kCases) {
        SCOPED_TRACE(std::to_string(volts) + " V " + std::to_string(amps) + " A");
        const Circuit c = completeFor(volts, amps).circuit;
        const ReadSvg read = readSvg(schematicSvg(c, {"12 V, 2 A", "2026-12-25", "9.9.9"}));
        std::vector<std::string> faults;
        EXPECT_EQ(testing::readNets(read.schematic, faults), testing::describedNets(c));
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        for (const Part& part : c.parts) {
            const std::vector<std::string>& texts = read.texts.at(part.reference);
            EXPECT_NE(std::find(texts.begin(), texts.end(), part.value), texts.end())
                << part.reference;
        }
    }
}

}  // namespace
}  // namespace trevant

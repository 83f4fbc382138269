#include "review/assembly_bom.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/drawn_circuit.h"
#include "review/footprints.h"
#include "review/review_fixture.h"

namespace trevant {
namespace {

// One CSV line's fields, quotes taken off (no field here holds a quote).
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

using AssemblyBom = testing::ReviewFixture;

// Every part of the circuit once, under its designator, with the footprint and part
// number the KiCad schematic gives it; equal parts share a row and count.
TEST_F(AssemblyBom, ListsEveryPartOnceWithTheSchematicsFootprint) {
    for (float volts : {12.0f, -12.0f}) {
        SCOPED_TRACE(volts);
        const DesignReview review = reviewFor(volts, 2, 5);
        Circuit c = *drawnCircuit(designFor(volts, 2, 5));
        chooseFootprints(c, review);
        std::istringstream lines(assemblyBillOfMaterials(designFor(volts, 2, 5), review));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "Designator,Quantity,Value,Footprint,Manufacturer Part Number,Description");
        std::map<std::string, int> seen;
        std::vector<std::string> firsts;
        while (std::getline(lines, line)) {
            const auto row = fields(line);
            ASSERT_EQ(row.size(), 6u) << line;
            std::istringstream designators(row[0]);
            std::string reference;
            int count = 0;
            while (std::getline(designators, reference, ',')) {
                ++seen[reference], ++count;
                ASSERT_TRUE(findPart(c, reference)) << reference;
                EXPECT_EQ(findPart(c, reference)->footprint, row[3]) << reference;
                EXPECT_EQ(findPart(c, reference)->mpn, row[4]) << reference;
            }
            EXPECT_EQ(std::to_string(count), row[1]) << line;
            firsts.push_back(row[0]);
        }
        EXPECT_EQ(seen.size(), c.parts.size());
        for (const auto& [reference, times] : seen) EXPECT_EQ(times, 1) << reference;
        EXPECT_EQ(firsts.at(1), "R2,R3");  // the divider's equal legs, in the list's order
    }
}

}  // namespace
}  // namespace trevant

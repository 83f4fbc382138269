// The series files the build lays out on its drive C:, checked against their tables and
// against every design the parameter screen can ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "design/compute_components.h"
#include "design/record_file.h"
#include "design/series_fixture.h"
#include "design/snap_targets.h"
#include "support/file_bytes.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

const std::filesystem::path kDriveC = std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c";
const std::filesystem::path kTables = std::filesystem::path(TREVANT_SOURCE_DIR) / "data/series";

std::vector<double> tableValues(const std::string& name) {
    std::ifstream in(kTables / (name + ".txt"));
    std::vector<double> values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        values.push_back(std::strtod(line.c_str(), nullptr));
    }
    return values;
}

std::vector<float> fileValuesAsSingles(const std::string& name) {
    RecordFile file(kDriveC / "MERIDALE" / (name + ".DAT"), testing::readTestFile);
    std::vector<float> values;
    for (std::int64_t n = 1; n <= file.recordCount(); ++n) values.push_back(float(file.read(n)));
    return values;
}

TEST(ShippedSeries, FilesHoldTheirTablesAsNearestDoubles) {
    const struct {
        const char* name;
        std::size_t count;
        double first, last;
    } files[] = {
        {"1RESARY", 7 * 96 + 1, 1, 1e7},
        {"5RESARY", 7 * 24 + 1, 1, 1e7},
        {"10RESARY", 7 * 12 + 1, 1, 1e7},
        {"POTARRAY", 5 * 4, 100, 5e6},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        auto values = tableValues(f.name);
        ASSERT_EQ(values.size(), f.count);
        EXPECT_EQ(values.front(), f.first);
        EXPECT_EQ(values.back(), f.last);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
        auto path = kDriveC / "MERIDALE" / (std::string(f.name) + ".DAT");
        EXPECT_EQ(testing::fileBytes(path), testing::TempDrive::seriesBytes(values));
    }
    // Each value from its decimal text: 4.7 * 100 would be 470.00000000000006.
    auto e24 = tableValues("5RESARY");
    EXPECT_EQ(e24[16], 4.7);
    EXPECT_EQ(e24[16 + 2 * 24], 470.0);
}

// A series as it is published: each of `mantissas` times 10^e for e = `firstExponent` and the
// `decades` - 1 exponents above it (47 and -1 give 4.7, 47, 470 ...). Each value is the
// double nearest its decimal text, as the tables are written.
std::vector<double> publishedSeries(const std::vector<int>& mantissas, int firstExponent,
                                    int decades) {
    std::vector<double> values;
    for (int e = firstExponent; e < firstExponent + decades; ++e) {
        for (int m : mantissas) {
            const std::string text = std::to_string(m) + "e" + std::to_string(e);
            values.push_back(std::strtod(text.c_str(), nullptr));
        }
    }
    return values;
}

// The resistor series from 1 ohm up to 9.x Mohms, closed by 10 Mohms.
std::vector<double> resistorSeries(const std::vector<int>& mantissas, int firstExponent) {
    std::vector<double> values = publishedSeries(mantissas, firstExponent, 7);
    values.push_back(1e7);
    return values;
}

// E96 is the geometric series 10^(i/96) rounded to three digits.
std::vector<int> e96Mantissas() {
    std::vector<int> mantissas;
    for (int i = 0; i < 96; ++i) {
        mantissas.push_back(static_cast<int>(std::lround(100 * std::pow(10, i / 96.0))));
    }
    return mantissas;
}

TEST(ShippedSeries, TablesHoldThePublishedSeries) {
    const std::vector<int> e24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    const std::vector<int> e12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    EXPECT_EQ(e96Mantissas().front(), 100);
    EXPECT_EQ(e96Mantissas()[48], 316);
    EXPECT_EQ(e96Mantissas().back(), 976);
    EXPECT_EQ(tableValues("1RESARY"), resistorSeries(e96Mantissas(), -2));
    EXPECT_EQ(tableValues("5RESARY"), resistorSeries(e24, -1));
    EXPECT_EQ(tableValues("10RESARY"), resistorSeries(e12, -1));
    // Pots: the 1, 2, 2.5 and 5 steps of each decade from 100 ohms to 5 Mohms.
    EXPECT_EQ(tableValues("POTARRAY"), publishedSeries({10, 20, 25, 50}, 1, 5));
}

bool holds(const std::vector<float>& values, float v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// The output at the ends of R4's travel in the worst case: R2 and R3 apart by the
// tolerance, the zener 5 % off and the pot 20 % low. It must still reach V +- 10 %.
void expectTrimRange(const RegulatorDesign& d, double tolerance) {
    double v = 2 * d.zenerVoltage;
    double r4 = 0.8 * d.r4Value;
    double r2lo = d.r2Value * (1 - tolerance), r2hi = d.r2Value * (1 + tolerance);
    double r3lo = d.r3Value * (1 - tolerance), r3hi = d.r3Value * (1 + tolerance);
    double highest = 0.95 * d.zenerVoltage * (r2lo + r3hi + r4) / r3hi;
    double lowest = 1.05 * d.zenerVoltage * (r2hi + r3lo + r4) / (r3lo + r4);
    EXPECT_GE(highest, 1.1 * v);
    EXPECT_LE(lowest, 0.9 * v);
}

TEST(ShippedSeries, ServeEveryDesign) {
    DriveC driveC(kDriveC, testing::readTestFile);
    const struct {
        float percent;
        const char* file;
    } tolerances[] = {{1, "1RESARY"}, {5, "5RESARY"}, {10, "10RESARY"}};
    auto pots = fileValuesAsSingles("POTARRAY");
    for (const auto& tol : tolerances) {
        auto resistors = fileValuesAsSingles(tol.file);
        for (int v = 5; v <= 19; ++v) {
            SCOPED_TRACE(std::string(tol.file) + " V=" + std::to_string(v));
            RegulatorDesign d;
            d.menuChoiceValue = 1 + v % 2;
            d.outputVoltage = float(v);
            d.tolerancePercent = tol.percent;
            EXPECT_FALSE(computeComponents(d, driveC));
            const std::pair<float, float> snapped[] = {{d.r1Target, d.r1Value},
                                                       {d.r2Target, d.r2Value},
                                                       {d.r3Target, d.r3Value},
                                                       {d.r5Target, d.r5Value}};
            for (auto [target, value] : snapped) {
                EXPECT_TRUE(holds(resistors, value)) << value;
                EXPECT_LT(std::abs(value / target - 1), 0.12) << target << " -> " << value;
            }
            EXPECT_TRUE(holds(pots, d.r4Value)) << d.r4Value;
            EXPECT_GT(d.r4Value, d.r4Target);
            EXPECT_EQ(d.r2Value, d.r3Value);  // so mid-travel gives V
            expectTrimRange(d, tol.percent / 100.0);
        }
    }
}

}  // namespace
}  // namespace trevant

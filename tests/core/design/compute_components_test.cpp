#include "design/compute_components.h"

#include <gtest/gtest.h>

#include <string>

#include "design/series_fixture.h"
#include "design/snap_targets.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

using testing::bitsOf;

class ComputeComponents : public ::testing::Test {
protected:
    RegulatorDesign designFor(float outputVoltage, float tolerance = 5, double choice = 1) {
        RegulatorDesign d;
        d.menuChoice = choice == 1 ? "1" : "2";
        d.menuChoiceValue = choice;
        d.outputVoltage = outputVoltage;
        d.maxLoadCurrent = 1;
        d.tolerancePercent = tolerance;
        EXPECT_FALSE(computeComponents(d, shipped));
        return d;
    }

    DriveC shipped{std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c", testing::readTestFile};
};

TEST_F(ComputeComponents, DerivedValuesForEveryVoltage) {
    const struct {
        float v, minInput, zener, r1, r2r3, r5;
    } table[] = {
        {5, 8, 2.5f, 50, 62500, 5699.99951171875f},
        {6, 9, 3, 60, 75000, 6699.99951171875f},
        {7, 10, 3.5f, 70, 87500, 7699.99951171875f},
        {8, 11, 4, 80, 100000, 8700},
        {9, 12, 4.5f, 90, 112500, 9700},
        {10, 13, 5, 100, 125000, 10699.9990234375f},
        {11, 14, 5.5f, 110, 137500, 11699.9990234375f},
        {12, 15, 6, 120, 150000, 12699.9990234375f},
        {13, 16, 6.5f, 130, 162500, 13699.9990234375f},
        {14, 17, 7, 140, 175000, 14699.9990234375f},
        {15, 18, 7.5f, 150, 187500, 15699.9990234375f},
        {16, 19, 8, 160, 200000, 16700},
        {17, 20, 8.5f, 170, 212500, 17700},
        {18, 21, 9, 180, 225000, 18700},
        {19, 22, 9.5f, 190, 237500, 19700},
    };
    for (const auto& row : table) {
        auto d = designFor(row.v);
        SCOPED_TRACE(row.v);
        EXPECT_EQ(bitsOf(d.minInputVoltage), bitsOf(row.minInput));
        EXPECT_EQ(bitsOf(d.zenerVoltage), bitsOf(row.zener));
        EXPECT_EQ(bitsOf(d.r1Target), bitsOf(row.r1));
        EXPECT_EQ(bitsOf(d.r2Target), bitsOf(row.r2r3));
        EXPECT_EQ(bitsOf(d.r3Target), bitsOf(row.r2r3));
        EXPECT_EQ(bitsOf(d.r5Target), bitsOf(row.r5));
        EXPECT_EQ(bitsOf(d.r4Target), bitsOf(d.r3Target));
    }
}

TEST_F(ComputeComponents, VoltageIsTheRoundedMagnitude) {
    const struct {
        float typed;
        float sameAs;
    } cases[] = {
        {-12, 12},    {12.4f, 12}, {11.6f, 12}, {12.5f, 12},  {13.5f, 14},
        {-12.7f, 13}, {5.4f, 5},   {5.5f, 6},   {-18.5f, 18},
    };
    for (const auto& c : cases) {
        auto d = designFor(c.typed);
        auto expected = designFor(c.sameAs);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(d.outputVoltage, c.typed);  // kept as typed, sign and all
        EXPECT_EQ(d.minInputVoltage, expected.minInputVoltage);
        EXPECT_EQ(d.zenerVoltage, expected.zenerVoltage);
        EXPECT_EQ(d.r1Target, expected.r1Target);
        EXPECT_EQ(d.r5Target, expected.r5Target);
        EXPECT_EQ(d.r5Value, expected.r5Value);
        EXPECT_EQ(d.r4Value, expected.r4Value);
    }
}

TEST_F(ComputeComponents, PolarityAndTransistorsFollowTheMenuChoice) {
    auto positive = designFor(-12, 5, 1);
    EXPECT_EQ(positive.polarity, Polarity::Positive);
    EXPECT_EQ(positive.q1PartNumber, "2N3055");
    EXPECT_EQ(positive.q2PartNumber, "2N3904");
    auto negative = designFor(12, 5, 2);
    EXPECT_EQ(negative.polarity, Polarity::Negative);
    EXPECT_EQ(negative.q1PartNumber, "2N3791");
    EXPECT_EQ(negative.q2PartNumber, "2N3906");
}

// Chosen values worked out by hand from the published series: the file by the exact
// tolerance, the nearer neighbour, a tie to the lower one, the pot the next value up.
TEST_F(ComputeComponents, ChosenValuesFromTheShippedSeries) {
    const struct {
        double choice;
        float typed, tolerance;
        float r1, r2r3, r4, r5;
        const char* why;
    } table[] = {
        {1, 12, 5, 120, 150000, 200000, 13000,
         "the typical design: targets on E24 values; 12699.999 nearer 13000"},
        {2, -9, 1, 90.9f, 113000, 200000, 9760, "E96 upper neighbours nearer"},
        {1, 5, 10, 47, 68000, 100000, 5600, "E12; 50 nearer 47, 62500 nearer 68000"},
        {2, 19, 2, 191, 237000, 250000, 19600, "2 % takes the 1 % file"},
        {1, 15, 0, 150, 187000, 200000, 15800, "a blank tolerance takes the 1 % file"},
        {1, 16, 1, 158, 200000, 250000, 16500, "ties 158/162 and 16500/16900 go low"},
        {1, 17, 1, 169, 210000, 250000, 17800, "tie 210000/215000 goes low"},
        {1, 10, 1, 100, 124000, 200000, 10700, "10699.999 takes 10700 by a hair"},
        {1, 6, 1, 60.4f, 75000, 100000, 6650, "60 nearer 60.4 than 59"},
        {1, 14, 5, 130, 180000, 200000, 15000, "tie 130/150 goes low"},
        {2, 11, 10, 100, 150000, 200000, 12000, "tie 100/120 goes low"},
        {1, 6, 10, 56, 68000, 100000, 6800, "tie 68000/82000 goes low"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        auto d = designFor(row.typed, row.tolerance, row.choice);
        // Exact comparisons of the singles.
        EXPECT_EQ(d.r1Value, row.r1);
        EXPECT_EQ(d.r2Value, row.r2r3);
        EXPECT_EQ(d.r3Value, row.r2r3);
        EXPECT_EQ(d.r4Value, row.r4);
        EXPECT_EQ(d.r5Value, row.r5);
    }
}

TEST_F(ComputeComponents, BackToMenuDoesNothingAtAll) {
    RegulatorDesign d;
    d.menuChoiceValue = 1;
    d.backToMenu = true;
    d.outputVoltage = 12;
    // No drive at all: opening any file would be an error.
    EXPECT_FALSE(
        computeComponents(d, DriveC("/nonexistent/trevant-drive-c", testing::readTestFile)));
    EXPECT_EQ(d.polarity, Polarity::None);
    EXPECT_EQ(d.q1PartNumber, "");
    EXPECT_EQ(d.minInputVoltage, 0);
    EXPECT_EQ(d.r1Target, 0);
    EXPECT_EQ(d.r4Value, 0);
}

// A missing pot file stops the calculation after the resistors, and says which file.
TEST(ComputeComponentsFile, ErrorNamesTheFileThatFailed) {
    testing::TempDrive drive;
    drive.writeSeries("MERIDALE/1RESARY.DAT", {1, 1e7});
    RegulatorDesign d;
    d.menuChoiceValue = 2;
    d.outputVoltage = 12;
    auto error = computeComponents(d, DriveC(drive.root(), testing::readTestFile));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->problem, SeriesProblem::FileNotFound);
    EXPECT_EQ(error->dosPath, kPotFile);
    EXPECT_EQ(error->hostPath, drive.root() / "MERIDALE/POTARRAY.DAT");
    EXPECT_EQ(d.polarity, Polarity::Negative);
    EXPECT_EQ(d.r5Value, 1);
    EXPECT_EQ(d.r4Value, 0);
}

// Each resistor file of this drive answers with its own value, so r1Value shows which one
// was read.
TEST(ComputeComponentsFile, ChosenByTheExactTolerance) {
    testing::TempDrive drive;
    drive.writeSeries("MERIDALE/1RESARY.DAT", {1, 1e7});
    drive.writeSeries("MERIDALE/5RESARY.DAT", {5, 1e7});
    drive.writeSeries("MERIDALE/10RESARY.DAT", {10, 1e7});
    drive.writeSeries("MERIDALE/POTARRAY.DAT", {1e7});
    DriveC driveC(drive.root(), testing::readTestFile);
    const struct {
        float tolerance;
        float fileValue;
    } cases[] = {{1, 1}, {5, 5}, {5.5f, 1}, {10, 10}, {0, 1}, {2, 1}, {-5, 1}, {4.99f, 1}};
    for (const auto& c : cases) {
        RegulatorDesign d;
        d.menuChoiceValue = 1;
        d.outputVoltage = 12;
        d.tolerancePercent = c.tolerance;
        EXPECT_FALSE(computeComponents(d, driveC));
        EXPECT_EQ(d.r1Value, c.fileValue) << "tolerance " << c.tolerance;
        EXPECT_EQ(d.r4Value, 1e7f);
    }
    EXPECT_EQ(resistorFileFor(5), kFivePercentFile);
    EXPECT_EQ(resistorFileFor(10), kTenPercentFile);
    EXPECT_EQ(resistorFileFor(5.5f), kOnePercentFile);
}

TEST(ComputeComponentsFile, FilesAreReadAfreshForEveryDesign) {
    testing::TempDrive drive;
    drive.writeSeries("MERIDALE/5RESARY.DAT", {100, 1e7});
    drive.writeSeries("MERIDALE/POTARRAY.DAT", {1e7});
    DriveC driveC(drive.root(), testing::readTestFile);
    RegulatorDesign d;
    d.menuChoiceValue = 1;
    d.outputVoltage = 12;
    d.tolerancePercent = 5;
    computeComponents(d, driveC);
    EXPECT_EQ(d.r1Value, 100);
    drive.writeSeries("MERIDALE/5RESARY.DAT", {110, 1e7});
    computeComponents(d, driveC);
    EXPECT_EQ(d.r1Value, 110);
}

}  // namespace
}  // namespace trevant

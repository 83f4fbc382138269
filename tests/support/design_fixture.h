#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "design/compute_components.h"
#include "design/regulator_design.h"
#include "support/file_bytes.h"
#include "support/test_file_reader.h"

namespace trevant::testing {

// A design as the dialogue computes it from the shipped series files, which never fail.
inline RegulatorDesign computedDesign(bool negative, float volts, float amps, float tolerance) {
    DriveC drive{std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c", testing::readTestFile};
    RegulatorDesign d;
    d.menuChoice = negative ? "2" : "1";
    d.menuChoiceValue = negative ? 2 : 1;
    d.outputVoltage = negative ? -volts : volts;
    d.maxLoadCurrent = amps;
    d.tolerancePercent = tolerance;
    EXPECT_FALSE(computeComponents(d, drive)) << "the shipped series failed";
    return d;
}

// The model library as the build lays it out.
inline std::string shippedModels() {
    return fileBytes(std::filesystem::path(TREVANT_BUILD_DIR) / "models" / "regulator.lib");
}

}  // namespace trevant::testing

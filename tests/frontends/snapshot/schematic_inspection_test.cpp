// The results screen's schematic written as a picture for a person to look at, one for
// each polarity and for a record without one (the common stages alone).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/screen.h"
#include "frontends/snapshot/png_writer.h"
#include "support/schematic_picture.h"

namespace trevant {
namespace {

TEST(SchematicInspection, WritesAPictureOfEachPolarity) {
    const auto dir = std::filesystem::path(TREVANT_BUILD_DIR) / "test-pictures";
    std::filesystem::create_directories(dir);
    for (const std::string polarity : {"P", "N", "X", ""}) {
        const Screen screen = testing::renderSchematic(polarity);
        const auto path = dir / ("schematic-" + (polarity.empty() ? "blank" : polarity) + ".png");
        writeIndexedPng(path, Screen::kWidth, Screen::kHeight, screen.pixels);
        EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
    }
}

}  // namespace
}  // namespace trevant

#include "design/drive_c.h"

#include <gtest/gtest.h>

#include "design/series_fixture.h"

namespace trevant {
namespace {

using Status = DriveC::Status;

class DriveCMapping : public ::testing::Test {
protected:
    testing::TempDrive drive;
    DriveC driveC{drive.root()};
};

TEST_F(DriveCMapping, MapsOntoTheRootMatchingNamesWithoutCase) {
    auto upper = drive.writeBytes("MERIDALE/5RESARY.DAT", "x");
    auto lower = drive.writeBytes("lower/pot.dat", "x");
    const struct {
        const char* dosPath;
        std::filesystem::path expected;
    } cases[] = {
        {"C:\\MERIDALE\\5RESARY.DAT", upper}, {"c:\\meridale\\5resary.dat", upper},
        {"C:\\MeRiDaLe\\5ReSaRy.DaT", upper}, {"C:\\LOWER\\POT.DAT", lower},
        {"\\MERIDALE\\5RESARY.DAT", upper},  // no drive letter: still C:
    };
    for (const auto& c : cases) {
        auto found = driveC.resolve(c.dosPath);
        EXPECT_EQ(found.status, Status::Found) << c.dosPath;
        EXPECT_EQ(found.hostPath, c.expected) << c.dosPath;
    }
}

TEST_F(DriveCMapping, ExactSpellingWinsOverOtherCases) {
    drive.writeBytes("M/a.dat", "1");
    auto exact = drive.writeBytes("M/A.DAT", "2");
    drive.writeBytes("M/A.dat", "3");
    EXPECT_EQ(driveC.resolve("C:\\M\\A.DAT").hostPath, exact);
    // No exact spelling: always the same one of the others.
    EXPECT_EQ(driveC.resolve("C:\\M\\a.DAT").hostPath, drive.root() / "M/A.DAT");
}

// What was looked for: the folders found as they are spelt on the host, the rest as given.
TEST_F(DriveCMapping, MissingFoldersAndFiles) {
    drive.writeBytes("Meridale/5RESARY.DAT", "x");
    const struct {
        const char* dosPath;
        Status expected;
        const char* lookedFor;
    } cases[] = {
        {"C:\\MERIDALE\\1RESARY.DAT", Status::FileNotFound, "Meridale/1RESARY.DAT"},
        {"C:\\OTHER\\5RESARY.DAT", Status::PathNotFound, "OTHER/5RESARY.DAT"},
        {"C:\\MERIDALE\\SUB\\5RESARY.DAT", Status::PathNotFound, "Meridale/SUB/5RESARY.DAT"},
        // a file is no folder
        {"C:\\MERIDALE\\5RESARY.DAT\\X", Status::PathNotFound, "Meridale/5RESARY.DAT/X"},
        {"D:\\MERIDALE\\5RESARY.DAT", Status::PathNotFound, ""},  // only drive C: exists
        {"C:\\MERIDALE\\..\\MERIDALE\\5RESARY.DAT", Status::PathNotFound, ""},
        {"C:\\..\\etc\\passwd", Status::PathNotFound, ""},
    };
    for (const auto& c : cases) {
        auto found = driveC.resolve(c.dosPath);
        EXPECT_EQ(found.status, c.expected) << c.dosPath;
        EXPECT_EQ(found.hostPath, *c.lookedFor ? drive.root() / c.lookedFor : drive.root())
            << c.dosPath;
    }
}

TEST(DriveC, MissingRootIsPathNotFound) {
    DriveC driveC("/nonexistent/trevant-drive-c");
    auto found = driveC.resolve("C:\\MERIDALE\\5RESARY.DAT");
    EXPECT_EQ(found.status, Status::PathNotFound);
    EXPECT_EQ(found.hostPath, "/nonexistent/trevant-drive-c/MERIDALE/5RESARY.DAT");
}

}  // namespace
}  // namespace trevant

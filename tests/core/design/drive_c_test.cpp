#include "design/drive_c.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

#include "design/series_fixture.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

using Status = DriveC::Status;
using namespace std::string_view_literals;

// resolve() as a user without special rights sees it: root may read any folder, so there
// the lookup runs in a child that has given its rights up.
Status resolveUnprivileged(const DriveC& driveC, std::string_view dosPath) {
    if (geteuid() != 0) return driveC.resolve(dosPath).status;
    pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
        _exit(static_cast<int>(driveC.resolve(dosPath).status));
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 100) << "could not give rights up";
    return static_cast<Status>(WEXITSTATUS(status));
}

class DriveCMapping : public ::testing::Test {
protected:
    testing::TempDrive drive;
    DriveC driveC{drive.root(), testing::readTestFile};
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
        std::string_view dosPath;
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
        // The host would read each of these names only up to its NUL.
        {"C:\\MERIDALE\\5RESARY.DAT\0X"sv, Status::PathNotFound, ""},
        {"C:\\MERIDALE\\..\0\\MERIDALE\\5RESARY.DAT"sv, Status::PathNotFound, ""},
        {"C:\\MERIDALE\0\\5RESARY.DAT"sv, Status::PathNotFound, ""},
    };
    for (const auto& c : cases) {
        auto found = driveC.resolve(c.dosPath);
        EXPECT_EQ(found.status, c.expected) << c.dosPath;
        EXPECT_EQ(found.hostPath, *c.lookedFor ? drive.root() / c.lookedFor : drive.root())
            << c.dosPath;
    }
}

TEST_F(DriveCMapping, AFolderThatMayNotBeSearchedIsAccessDenied) {
    namespace fs = std::filesystem;
    using testing::forTheReader;
    drive.writeBytes("MERIDALE/1RESARY.DAT", "x");
    fs::permissions(drive.root(), forTheReader(fs::perms::owner_read | fs::perms::owner_exec));
    const struct {
        fs::perms meridale;
        const char* dosPath;
        Status expected;
    } cases[] = {
        {fs::perms::none, "C:\\MERIDALE\\1RESARY.DAT", Status::AccessDenied},
        {fs::perms::none, "C:\\MERIDALE\\5RESARY.DAT", Status::AccessDenied},
        // Searchable but not listable: the exact spelling is found, another one cannot be.
        {fs::perms::owner_exec, "C:\\MERIDALE\\1RESARY.DAT", Status::Found},
        {fs::perms::owner_exec, "C:\\MERIDALE\\1resary.dat", Status::AccessDenied},
        {fs::perms::owner_read | fs::perms::owner_exec, "C:\\MERIDALE\\1resary.dat", Status::Found},
    };
    for (const auto& c : cases) {
        fs::permissions(drive.root() / "MERIDALE", forTheReader(c.meridale));
        EXPECT_EQ(resolveUnprivileged(driveC, c.dosPath), c.expected) << c.dosPath;
    }
    fs::permissions(drive.root() / "MERIDALE", fs::perms::owner_all);
    fs::permissions(drive.root(), fs::perms::owner_all);
}

TEST(DriveC, MissingRootIsPathNotFound) {
    DriveC driveC("/nonexistent/trevant-drive-c", testing::readTestFile);
    auto found = driveC.resolve("C:\\MERIDALE\\5RESARY.DAT");
    EXPECT_EQ(found.status, Status::PathNotFound);
    EXPECT_EQ(found.hostPath, "/nonexistent/trevant-drive-c/MERIDALE/5RESARY.DAT");
}

}  // namespace
}  // namespace trevant

#include "design/standard_value_search.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "design/record_file.h"
#include "design/series_fixture.h"
#include "design/snap_targets.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

using testing::bitsOf;
using testing::messageOf;

class SeriesSearch : public ::testing::Test {
protected:
    // A fixture file opened as the searches open it, named C:\T\S.DAT in error stops.
    StandardValueFile& open(const std::vector<double>& values) {
        return openBytes(testing::TempDrive::seriesBytes(values));
    }
    StandardValueFile& openBytes(const std::string& bytes) {
        drive.writeBytes("T/S.DAT", bytes);
        file.emplace(DriveC(drive.root(), testing::readTestFile), "C:\\T\\S.DAT");
        return *file;
    }

    testing::TempDrive drive;
    std::optional<StandardValueFile> file;
};

struct NearestCase {
    const char* what;
    std::vector<double> values;
    float target;
    float expected;
};

TEST_F(SeriesSearch, NearestValue) {
    const NearestCase cases[] = {
        {"target equal to a value", {10, 22, 47}, 22, 22},
        {"equal to the first value", {10, 22, 47}, 10, 10},
        {"tie between neighbours goes low", {10, 20}, 15, 10},
        {"upper neighbour closer", {10, 20}, 15.5f, 20},
        {"lower neighbour closer", {10, 20}, 14.5f, 10},
        // 4.7's double lies above 4.7f: the scan passes it, and the lower neighbour of the
        // record where it ends equals the target. Ending at record 1 would read record 0.
        {"equal only after rounding to single", {4.7, 5.6}, 4.7f, 4.7f},
        {"result is the value rounded to single", {4.7, 5.6}, 5.0f, 4.7f},
        {"r5 just below a round number", {12000, 13000}, 12699.9990234375f, 13000},
        {"just below a value", {5600, 5700}, 5699.99951171875f, 5700},
    };
    for (const auto& c : cases) {
        auto& f = open(c.values);
        EXPECT_EQ(bitsOf(nearestStandardValue(f, c.target).value), bitsOf(c.expected)) << c.what;
    }
}

TEST_F(SeriesSearch, FirstValueAbove) {
    const NearestCase cases[] = {
        {"target equal to a value takes the next", {100, 200, 500}, 200, 500},
        {"target between values", {100, 200, 500}, 150, 200},
        {"target 0 takes the first positive value", {0, 100, 200}, 0, 100},
        {"4.7 does not lie above 4.7f", {3.9, 4.7, 5.6}, 4.7f, 5.6f},
    };
    for (const auto& c : cases) {
        auto& f = open(c.values);
        EXPECT_EQ(bitsOf(firstStandardValueAbove(f, c.target).value), bitsOf(c.expected)) << c.what;
    }
}

TEST_F(SeriesSearch, TargetBelowFirstResistorValueIsBadRecordNumber) {
    auto& f = open({10, 20});
    EXPECT_EQ(messageOf(nearestStandardValue(f, 5)), "Bad record number");
}

TEST_F(SeriesSearch, NoValueAboveTheTargetEndsNamingTheFile) {
    auto& f = open({10, 20, 30});
    EXPECT_EQ(messageOf(nearestStandardValue(f, 30)), "No value above 30 in C:\\T\\S.DAT");
    EXPECT_EQ(messageOf(firstStandardValueAbove(f, 5699.99951171875f)),
              "No value above 5700 in C:\\T\\S.DAT");
}

TEST_F(SeriesSearch, EmptyFileEndsSayingSo) {
    auto& f = openBytes("");
    EXPECT_EQ(messageOf(firstStandardValueAbove(f, 0)), "Empty series file: C:\\T\\S.DAT");
    EXPECT_EQ(messageOf(nearestStandardValue(f, 10)), "Empty series file: C:\\T\\S.DAT");
}

TEST_F(SeriesSearch, ShortLastRecordIsZeroPaddedAndNoResistance) {
    // 3 bytes of a third record: the low bytes of a double, the rest zero. A cut-off file:
    // its last value is a subnormal double that the design would hold as 0.
    std::string bytes = testing::TempDrive::seriesBytes({10, 20}) + std::string("\x01\x02\x03", 3);
    auto& f = openBytes(bytes);
    EXPECT_EQ(f.recordCount(), 3);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(f.record(3)), 0x030201u);
    ASSERT_TRUE(f.openError());
    EXPECT_EQ(f.openError()->message(), "Bad value in record 3 of C:\\T\\S.DAT");
}

TEST_F(SeriesSearch, TheFirstRecordThatIsNoResistanceIsNamed) {
    const double inf = std::numeric_limits<double>::infinity();
    const double floatMax = std::numeric_limits<float>::max();
    const struct {
        std::vector<double> values;
        std::int64_t badRecord;  // 0: the file is good
    } cases[] = {
        {{1, 10, 100}, 0},
        {{std::numeric_limits<double>::denorm_min(), 10}, 1},  // 0 as a single
        {{1e-46, 10}, 1},                                      // likewise
        {{double(std::numeric_limits<float>::denorm_min()), 10}, 0},
        {{1, floatMax}, 0},
        {{1, 1e39}, 2},  // an infinity as a single
        {{1, 10, inf}, 3},
        {{1, -inf}, 2},
        {{1, std::nan("")}, 2},
        {{1, -std::nan("")}, 2},
        {{-0.0, 1}, 1},
        {{0.0, 1}, 1},
        {{1, -5, std::nan("")}, 2},  // the first of several
    };
    for (const auto& c : cases) {
        StandardValueFile f(RecordFile::fromBytes(testing::TempDrive::seriesBytes(c.values)),
                            "C:\\T\\S.DAT");
        if (c.badRecord == 0) {
            EXPECT_FALSE(f.openError()) << f.openError()->message();
            continue;
        }
        ASSERT_TRUE(f.openError()) << c.badRecord;
        EXPECT_EQ(f.openError()->problem, SeriesProblem::BadValue);
        EXPECT_EQ(f.openError()->record, c.badRecord);
        EXPECT_EQ(f.openError()->message(),
                  "Bad value in record " + std::to_string(c.badRecord) + " of C:\\T\\S.DAT");
    }
}

TEST_F(SeriesSearch, NegativeAndZeroTargetsFindTheFileItsFirstValue) {
    auto& f = open({0.5, 10, 100});
    for (float t : {-1e30f, -1.0f, -0.0f, 0.0f}) {
        EXPECT_EQ(firstStandardValueAbove(f, t).value, 0.5f) << t;
        EXPECT_EQ(nearestStandardValue(f, t).error->problem, SeriesProblem::BadRecordNumber) << t;
    }
}

TEST(RecordFile, ReadsPastTheEndAsZero) {
    testing::TempDrive drive;
    auto path = drive.writeSeries("S.DAT", {1.5, 2.5});
    RecordFile file(path, testing::readTestFile);
    ASSERT_EQ(file.status(), HostFileBytes::Status::Read);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.read(2), 2.5);
    EXPECT_EQ(file.read(1), 1.5);  // any order: records are read by number
    EXPECT_EQ(file.read(3), 0.0);
    EXPECT_EQ(file.read(1000), 0.0);
}

TEST(RecordFile, MissingOrFolderIsNotOpen) {
    testing::TempDrive drive;
    EXPECT_NE(RecordFile(drive.root() / "NONE.DAT", testing::readTestFile).status(),
              HostFileBytes::Status::Read);
    EXPECT_NE(RecordFile(drive.root(), testing::readTestFile).status(),
              HostFileBytes::Status::Read);
}

class SnapTargets : public ::testing::Test {
protected:
    testing::TempDrive drive;
    DriveC driveC{drive.root(), testing::readTestFile};
    RegulatorDesign design;
};

TEST_F(SnapTargets, EverySearchStartsAgainAtRecordOne) {
    drive.writeSeries("MERIDALE/1RESARY.DAT", {1, 10, 100, 1000, 10000});
    design.r1Target = 9000;  // descending targets: a remembered position would miss them
    design.r2Target = 900;
    design.r3Target = 90;
    design.r5Target = 2;
    snapResistorTargets(design, kOnePercentFile, driveC);
    EXPECT_EQ(design.r1Value, 10000);
    EXPECT_EQ(design.r2Value, 1000);
    EXPECT_EQ(design.r3Value, 100);
    EXPECT_EQ(design.r5Value, 1);
    EXPECT_EQ(design.r4Value, 0);
}

TEST_F(SnapTargets, PotTakesTheFirstValueAbove) {
    drive.writeSeries("MERIDALE/POTARRAY.DAT", {100, 200, 500});
    design.r4Target = 200;
    design.r1Target = 150;  // not the pot's business
    snapPotTarget(design, driveC);
    EXPECT_EQ(design.r4Value, 500);
    EXPECT_EQ(design.r1Value, 0);
}

TEST_F(SnapTargets, BackToMenuTouchesNothing) {
    design.backToMenu = true;  // and no files at all: opening one would stop the program
    design.r1Target = design.r4Target = 100;
    EXPECT_FALSE(snapResistorTargets(design, kOnePercentFile, driveC));
    EXPECT_FALSE(snapPotTarget(design, driveC));
    EXPECT_EQ(design.r1Value, 0);
    EXPECT_EQ(design.r4Value, 0);
}

// Each error names the file on drive C: and the host path that stands for it, or that was
// looked for: the folders that exist as they are spelt on the host, the rest as in DOS.
TEST_F(SnapTargets, MissingFilesAndFoldersEndNamingThem) {
    design.r1Target = design.r2Target = design.r3Target = design.r5Target = 10;
    const auto root = drive.root();
    auto error = snapPotTarget(design, driveC);
    EXPECT_EQ(messageOf(error), "Path not found: C:\\MERIDALE\\POTARRAY.DAT");
    EXPECT_EQ(error->hostPath, root / "MERIDALE/POTARRAY.DAT");
    drive.writeSeries("meridale/1RESARY.DAT", {1, 100});
    error = snapPotTarget(design, driveC);
    EXPECT_EQ(messageOf(error), "File not found: C:\\MERIDALE\\POTARRAY.DAT");
    EXPECT_EQ(error->hostPath, root / "meridale/POTARRAY.DAT");
    EXPECT_EQ(error->messageWithHostPath(),
              "File not found: C:\\MERIDALE\\POTARRAY.DAT (host file " +
                  (root / "meridale/POTARRAY.DAT").string() + ")");
    error = snapResistorTargets(design, kTenPercentFile, driveC);
    EXPECT_EQ(messageOf(error), "File not found: C:\\MERIDALE\\10RESARY.DAT");
    std::filesystem::create_directories(root / "meridale/5RESARY.DAT");
    error = snapResistorTargets(design, kFivePercentFile, driveC);
    EXPECT_EQ(messageOf(error), "Path/File access error: C:\\MERIDALE\\5RESARY.DAT");
    EXPECT_EQ(error->hostPath, root / "meridale/5RESARY.DAT");
    design.r5Target = 0.5f;  // below the file's first value
    error = snapResistorTargets(design, kOnePercentFile, driveC);
    EXPECT_EQ(error->problem, SeriesProblem::BadRecordNumber);
    EXPECT_EQ(error->messageWithHostPath(),
              "Bad record number in C:\\MERIDALE\\1RESARY.DAT (host file " +
                  (root / "meridale/1RESARY.DAT").string() + ")");
    EXPECT_EQ(design.r3Value, 1);  // the resistors before it have their values
}

// The pot's error stop as a user without special rights sees it: root reads whatever the
// permissions say, so as root it is looked for in a child that gives its rights up.
std::string potStopUnprivileged(const DriveC& driveC) {
    auto stop = [&] {
        RegulatorDesign design;
        design.r1Target = design.r2Target = design.r3Target = design.r5Target = 10;
        auto error = snapPotTarget(design, driveC);
        return error ? error->message() : std::string("no error");
    };
    if (geteuid() != 0) return stop();
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
        const std::string text = stop();
        _exit(::write(pipe[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 101);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not give rights up";
    return text;
}

// A folder or a file there that may not be read is an access error, never "not found".
TEST_F(SnapTargets, WhatMayNotBeReadIsAnAccessError) {
    namespace fs = std::filesystem;
    using testing::forTheReader;
    drive.writeSeries("MERIDALE/POTARRAY.DAT", {100, 1000});
    const fs::perms readable = forTheReader(fs::perms::owner_read | fs::perms::owner_exec);
    const fs::perms searchable = forTheReader(fs::perms::owner_exec);
    const fs::perms none = forTheReader(fs::perms::none);
    fs::permissions(drive.root(), readable);
    const struct {
        const char* what;
        fs::perms meridale;
        fs::perms file;
    } cases[] = {
        {"MERIDALE unreadable", none, readable},
        {"MERIDALE searchable, not listable", searchable, none},
        {"the file unreadable", readable, none},
    };
    for (const auto& c : cases) {
        // The folder stays open to its owner while the file's mode is set.
        fs::permissions(drive.root() / "MERIDALE", fs::perms::owner_all);
        fs::permissions(drive.root() / "MERIDALE/POTARRAY.DAT", c.file);
        fs::permissions(drive.root() / "MERIDALE", c.meridale);
        EXPECT_EQ(potStopUnprivileged(driveC), "Path/File access error: C:\\MERIDALE\\POTARRAY.DAT")
            << c.what;
    }
    fs::permissions(drive.root() / "MERIDALE", readable);
    fs::permissions(drive.root() / "MERIDALE/POTARRAY.DAT", readable);
    EXPECT_EQ(potStopUnprivileged(driveC), "no error");
    fs::permissions(drive.root() / "MERIDALE", fs::perms::owner_all);
    fs::permissions(drive.root(), fs::perms::owner_all);
}

}  // namespace
}  // namespace trevant

// A damaged series file in the place of a shipped one, through the real program, in the
// dialogue and in the design command: each is an error naming the file (status 1), never
// a hang and never a design.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

// A 12 V, 5 A design at 5 %: it reads 5RESARY.DAT; any key after the stop ends it.
constexpr std::string_view kDesignKeys = "\r1\r12\r5\r5\rx";

struct DamageCase {
    const char* what;
    std::function<void(const fs::path& file)> damage;
    const char* message;
};

void writeValues(const fs::path& file, std::vector<double> values) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << TempDrive::seriesBytes(values);
}

const DamageCase kCases[] = {
    {"a FIFO, which would block the open for good",
     [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
     "Path/File access error: C:\\MERIDALE\\5RESARY.DAT"},
    {"NaN",
     [](const fs::path& f) {
         writeValues(f, {1, 10, std::nan(""), 1e6});
     },
     "Bad value in record 3 of C:\\MERIDALE\\5RESARY.DAT"},
    {"an infinity",
     [](const fs::path& f) {
         writeValues(f, {1, 10, std::numeric_limits<double>::infinity()});
     },
     "Bad value in record 3 of C:\\MERIDALE\\5RESARY.DAT"},
    {"zero",
     [](const fs::path& f) {
         writeValues(f, {0, 10, 1e6});
     },
     "Bad value in record 1 of C:\\MERIDALE\\5RESARY.DAT"},
    {"a negative value",
     [](const fs::path& f) {
         writeValues(f, {-1, 10, 1e6});
     },
     "Bad value in record 1 of C:\\MERIDALE\\5RESARY.DAT"},
    {"beyond single precision",
     [](const fs::path& f) {
         writeValues(f, {1, 10, 1e6, 1e39});
     },
     "Bad value in record 4 of C:\\MERIDALE\\5RESARY.DAT"},
    {"a link to a FIFO",
     [](const fs::path& f) {
         ASSERT_EQ(mkfifo((f.parent_path() / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", f);
     },
     "Path/File access error: C:\\MERIDALE\\5RESARY.DAT"},
    {"a link to a device whose bytes never end",
     [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     "Path/File access error: C:\\MERIDALE\\5RESARY.DAT"},
    {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
     "Path/File access error: C:\\MERIDALE\\5RESARY.DAT"},
    {"a folder", [](const fs::path& f) { fs::create_directory(f); },
     "Path/File access error: C:\\MERIDALE\\5RESARY.DAT"},
    {"empty", [](const fs::path& f) { std::ofstream(f).close(); },
     "Empty series file: C:\\MERIDALE\\5RESARY.DAT"},
    {"MERIDALE a file",
     [](const fs::path& f) {
         fs::remove_all(f.parent_path());
         std::ofstream(f.parent_path()) << "not a folder";
     },
     "Path not found: C:\\MERIDALE\\5RESARY.DAT"},
    {"MERIDALE a link to itself",
     [](const fs::path& f) {
         fs::remove_all(f.parent_path());
         fs::create_directory_symlink("MERIDALE", f.parent_path());
     },
     "Path/File access error: C:\\MERIDALE\\5RESARY.DAT"},
    {"far too large to be a series (a sparse file, so it costs nothing here)",
     [](const fs::path& f) {
         std::ofstream(f).close();
         fs::resize_file(f, std::uintmax_t{1} << 30);
     },
     "Series file too large: C:\\MERIDALE\\5RESARY.DAT"},
};

TEST(DamagedSeries, IsAnErrorStopNamingTheFile) {
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDrive drive;
        fs::copy(fs::path(TREVANT_BUILD_DIR) / "drive-c", drive.root(),
                 fs::copy_options::recursive);
        const fs::path file = drive.root() / "MERIDALE" / "5RESARY.DAT";
        fs::remove(file);
        c.damage(file);
        TrevantRun run =
            runTrevant({"--headless", "--drive-c", drive.root().string()}, kDesignKeys);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        ASSERT_GE(run.snapshots.size(), 2u);
        const Snapshot& stop = run.snapshots[run.snapshots.size() - 2];
        EXPECT_TRUE(stop.shows(c.message)) << stop.json;
        EXPECT_TRUE(stop.shows("Hit any key to return to system"));

        TrevantRun command = runTrevant({"design", "--volts", "12", "--amps", "5", "--tolerance",
                                         "5", "--drive-c", drive.root().string()},
                                        "", false);
        EXPECT_EQ(command.status, 1) << command.err;
        EXPECT_NE(command.err.find(c.message), std::string::npos) << command.err;
        EXPECT_EQ(command.out, "");
    }
}

}  // namespace
}  // namespace trevant::testing

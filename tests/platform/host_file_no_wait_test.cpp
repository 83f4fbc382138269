// Both readers of host files: the program's, which opens without waiting and checks what
// it opened, and the standard library's, which looks before it opens.
#include "platform/host_file_no_wait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/design/series_fixture.h"
#include "design/host_file.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;
using Status = HostFileBytes::Status;

struct Reader {
    const char* name;
    HostFileReader read;
};

class HostFileReading : public ::testing::TestWithParam<Reader> {
protected:
    testing::TempDrive drive;
};

TEST_P(HostFileReading, TakesRegularFilesWholeAndRefusesTheRest) {
    const std::string bytes = std::string("\x00\x01\xff", 3) + std::string(200000, 'x');
    const fs::path file = drive.writeBytes("S.DAT", bytes);
    const fs::path fifo = drive.root() / "FIFO.DAT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);  // no writer: an open that waits never returns
    fs::create_symlink(fifo, drive.root() / "LINK.DAT");
    fs::create_symlink(file, drive.root() / "GOOD.DAT");
    const struct {
        fs::path path;
        std::size_t maxBytes;
        Status expected;
    } cases[] = {
        {file, bytes.size(), Status::Read},
        {drive.root() / "GOOD.DAT", bytes.size(), Status::Read},
        {file, bytes.size() - 1, Status::TooLarge},
        {file, 0, Status::TooLarge},
        {fifo, 100, Status::NotReadable},
        {drive.root() / "LINK.DAT", 100, Status::NotReadable},
        {"/dev/zero", 100, Status::NotReadable},  // a device that never ends
        {drive.root(), 100, Status::NotReadable},
        {drive.root() / "NONE.DAT", 100, Status::NotReadable},
    };
    for (const auto& c : cases) {
        const HostFileBytes got = GetParam().read(c.path, c.maxBytes);
        EXPECT_EQ(got.status, c.expected) << c.path;
        if (c.expected == Status::Read) {
            EXPECT_EQ(got.bytes, bytes) << c.path;
        }
    }
}

TEST_P(HostFileReading, AnEmptyFileIsReadAsNothing) {
    const HostFileBytes got = GetParam().read(drive.writeBytes("E.DAT", ""), 100);
    EXPECT_EQ(got.status, Status::Read);
    EXPECT_TRUE(got.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Readers, HostFileReading,
                         ::testing::Values(Reader{"NoWait", readHostFileNoWait},
                                           Reader{"Tests", testing::readTestFile}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trevant

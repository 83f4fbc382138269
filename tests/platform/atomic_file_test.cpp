#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/design/series_fixture.h"
#include "support/file_bytes.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;

// The names in `dir`, so that a test can tell no temporary file was left behind.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The message of the AtomicFileError writing `bytes` to `path` throws; empty when written.
std::string writeError(const fs::path& path, const std::string& bytes) {
    try {
        writeFileAtomically(path, bytes);
    } catch (const AtomicFileError& e) {
        return e.what();
    }
    return "";
}

TEST(AtomicFile, WritesRegularFilesAndNewNamesOnlyAndSaysWhyNot) {
    testing::TempDrive drive;
    const fs::path root = drive.root();
    drive.writeBytes("old.txt", "old");
    fs::create_directory(root / "folder");
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);  // waited on, it would block for good
    fs::create_symlink(root / "old.txt", root / "link");
    fs::create_symlink(root / "nowhere", root / "dangling");
    const std::string longName(300, 'n');
    const struct {
        fs::path path;
        std::string error;  // what the message ends with; empty: written
    } cases[] = {
        {root / "new.txt", ""},
        {root / "old.txt", ""},
        {root / "link", ""},
        {root / "folder", ": Is a directory"},
        {root / "fifo", ": a FIFO, not a regular file"},
        {"/dev/null", ": a device, not a regular file"},
        {root / "dangling", ": a symbolic link to nothing, not a regular file"},
        {root / "missing" / "x.txt", ": No such file or directory"},
        {root / longName, ": File name too long"},
        {root / "old.txt" / "x", ": Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string error = writeError(c.path, "new bytes");
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(fileBytes(c.path), "new bytes");
        } else {
            EXPECT_EQ(error, "cannot write " + c.path.string() + c.error);
        }
    }
    EXPECT_TRUE(fs::is_symlink(root / "link"));  // the file it names replaced, the link kept
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{"dangling", "fifo", "folder", "link",
                                                       "new.txt", "old.txt"}));
}

TEST(AtomicFile, KeepsTheModeOfAFileReplacedAndRefusesAReadOnlyOne) {
    testing::TempDrive drive;
    const fs::path script = drive.writeBytes("run.sh", "old");
    ASSERT_EQ(::chmod(script.c_str(), 0750), 0);
    writeFileAtomically(script, "new");
    struct stat info {};
    ASSERT_EQ(::stat(script.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes a read-only file all the same";
    const fs::path locked = drive.writeBytes("locked.txt", "kept");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(writeError(locked, "new"), "cannot write " + locked.string() + ": Permission denied");
    EXPECT_EQ(fileBytes(locked), "kept");
}

// A disk that fills up while the file is written: the file size limit stands in for it in a
// child process (writes past it fail with EFBIG once SIGXFSZ is ignored).
TEST(AtomicFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    testing::TempDrive drive;
    const std::string old(3000, 'o');
    const fs::path kept = drive.writeBytes("keep.html", old);
    const fs::path fresh = drive.root() / "fresh.png";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(10000, 'n');
        const bool refused =
            writeError(kept, big) == "cannot write " + kept.string() + ": File too large" &&
            writeError(fresh, big) == "cannot write " + fresh.string() + ": File too large";
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fileBytes(kept), old);
    EXPECT_EQ(namesIn(drive.root()), std::vector<std::string>{"keep.html"});
}

// Writers racing for one name: a reader only ever finds one writer's file, whole.
TEST(AtomicFile, RunsWritingOneFileAtOnceNeverTearIt) {
    testing::TempDrive drive;
    const fs::path target = drive.root() / "report.html";
    constexpr std::size_t kSize = 200000;
    std::vector<pid_t> writers;
    for (char c = 'a'; c < 'a' + 6; ++c) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A writer that fails ends here, by its status: never back in the test's body.
            try {
                for (int round = 0; round < 20; ++round)
                    writeFileAtomically(target, std::string(kSize, c));
            } catch (const AtomicFileError& e) {
                std::fputs(e.what(), stderr);
                ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    int torn = 0;
    for (int look = 0; look < 200; ++look) {
        const std::string bytes = fileBytes(target);
        if (bytes.empty()) continue;  // not written yet
        if (bytes.size() != kSize || bytes.find_first_not_of(bytes[0]) != std::string::npos) ++torn;
    }
    for (pid_t child : writers) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(namesIn(drive.root()), std::vector<std::string>{"report.html"});
}

}  // namespace
}  // namespace trevant

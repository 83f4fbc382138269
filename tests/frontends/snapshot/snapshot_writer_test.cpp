#include "frontends/snapshot/snapshot_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "support/file_bytes.h"
#include "support/png_reader.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;

class SnapshotWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("trevant-snapwriter-" + std::to_string(getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(SnapshotWriterTest, CreatesTheFolderAndNumbersFromOne) {
    SnapshotWriter writer(root / "a" / "b");
    Screen text;
    Screen graphics;
    graphics.mode = ScreenMode::Graphics;
    writer.atWait(text, WaitKind::Line);
    writer.atWait(graphics, WaitKind::Key);
    writer.atExit(text, 3);
    fs::path dir = root / "a" / "b";
    EXPECT_EQ(writer.written(), 3);
    EXPECT_NE(testing::fileBytes(dir / "0001.json").find("\"seq\": 1, \"event\": \"line\""),
              std::string::npos);
    EXPECT_NE(
        testing::fileBytes(dir / "0002.json").find("\"event\": \"key\", \"mode\": \"graphics\""),
        std::string::npos);
    EXPECT_NE(testing::fileBytes(dir / "0003.json").find("\"status\": 3}"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "0001.attr"));
    EXPECT_FALSE(fs::exists(dir / "0002.attr"));  // graphics screens have no attributes
    EXPECT_EQ(fs::file_size(dir / "0001.txt"), 25u * 81u);
    EXPECT_EQ(fs::file_size(dir / "0002.txt"), 30u * 81u);
}

TEST_F(SnapshotWriterTest, ThePictureIsTheScreenAsDisplayed) {
    SnapshotWriter writer(root);
    Screen text;
    for (Cell& cell : text.cells) cell.bg = 1;
    Screen graphics;
    graphics.mode = ScreenMode::Graphics;
    graphics.pixels[7 * Screen::kWidth + 5] = 12;
    writer.atWait(text, WaitKind::Line);
    writer.atWait(graphics, WaitKind::Line);

    IndexedImage blue = readIndexedPng(root / "0001.png");
    EXPECT_EQ(blue.width, 640);
    EXPECT_EQ(blue.height, 400);
    EXPECT_EQ(std::count(blue.indices.begin(), blue.indices.end(), 1), 640 * 400);
    IndexedImage picture = readIndexedPng(root / "0002.png");
    ASSERT_EQ(picture.indices.size(), 640u * 480u);
    EXPECT_EQ(picture.indices[7 * 640 + 5], 12);
    EXPECT_EQ(std::count(picture.indices.begin(), picture.indices.end(), 0), 640 * 480 - 1);
}

TEST_F(SnapshotWriterTest, AStaleAttributeFileIsNotLeftBesideAGraphicsSnapshot) {
    fs::create_directories(root);
    std::ofstream(root / "0001.attr") << "old";
    SnapshotWriter writer(root);
    Screen graphics;
    graphics.mode = ScreenMode::Graphics;
    writer.atWait(graphics, WaitKind::Line);
    EXPECT_FALSE(fs::exists(root / "0001.attr"));
}

TEST_F(SnapshotWriterTest, AnEarlierRunsSnapshotsAreRemovedAndNothingElse) {
    struct Entry {
        const char* name;
        bool removed;
    };
    const Entry entries[] = {
        {"0001.json", true},  {"0002.txt", true},    {"0003.attr", true}, {"0009.png", true},
        {"12345.json", true}, {"0000.json", false},  {"001.json", false}, {"00001.json", false},
        {"0001.jpg", false},  {"0001.json~", false}, {"a001.txt", false}, {"0001.tar.png", false},
        {"notes.txt", false}, {"0001", false},
    };
    fs::create_directories(root / "0004.png");  // a folder, whatever its name
    for (const Entry& e : entries) std::ofstream(root / e.name) << "old";
    SnapshotWriter writer(root);
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(root / e.name), !e.removed) << e.name;
    EXPECT_TRUE(fs::is_directory(root / "0004.png"));
}

TEST_F(SnapshotWriterTest, AFileInTheWayOfTheFolderIsAnError) {
    std::ofstream(root) << "not a folder";
    EXPECT_THROW(SnapshotWriter writer(root), std::runtime_error);
    fs::remove(root);
}

TEST_F(SnapshotWriterTest, AFolderThatVanishesMakesTheNextSnapshotFail) {
    SnapshotWriter writer(root);
    fs::remove_all(root);
    EXPECT_THROW(writer.atWait(Screen{}, WaitKind::Line), std::runtime_error);
}

}  // namespace
}  // namespace trevant

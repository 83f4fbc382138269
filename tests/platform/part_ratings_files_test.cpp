// The ratings and the models are read as the series files are: what stands in a file's
// place cannot hold the program up.
#include "platform/part_ratings_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/model_library.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path root = fs::temp_directory_path() / ("trevant-parts-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* dir : {"parts", "models"}) {
            fs::copy(fs::path(TREVANT_SOURCE_DIR) / "data" / dir, root / dir,
                     fs::copy_options::recursive);
        }
    }
    ~Folder() { fs::remove_all(root); }
};

// A FIFO nobody writes in place of a file would block an open for good; a file far longer
// than any table of ratings is refused rather than read.
TEST(PartRatingsFiles, WhatIsNoRatingsFileIsAnError) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "too large");
        Folder folder;
        const fs::path file = folder.root / "parts" / "classes.txt";
        fs::remove(file);
        if (fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::ofstream(file) << std::string(std::size_t{2} << 20, '#');
        }
        const auto loaded = loadPartRatings(folder.root / "parts");
        const auto* error = std::get_if<std::string>(&loaded);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
    }
    Folder folder;
    EXPECT_TRUE(std::holds_alternative<PartRatings>(loadPartRatings(folder.root / "parts")));
}

TEST(ModelLibrary, AFifoInItsPlaceIsAnError) {
    Folder folder;
    const fs::path file = folder.root / "models" / "regulator.lib";
    std::string error;
    EXPECT_TRUE(readModelLibrary(folder.root / "models", error).has_value()) << error;
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(readModelLibrary(folder.root / "models", error).has_value());
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace trevant

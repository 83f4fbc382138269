#include "frontends/snapshot/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "console/palette.h"
#include "support/png_reader.h"

namespace trevant {
namespace {

namespace fs = std::filesystem;

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("trevant-png-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

std::vector<std::uint8_t> pattern(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels[y * width + x] = (x * 7 + y * 3 + x / 5) % 16;
    }
    return pixels;
}

TEST_F(PngFiles, RoundTripKeepsEveryColourNumberAndThePalette) {
    for (auto [w, h] : {std::pair{640, 480}, std::pair{640, 400}, std::pair{3, 1}}) {
        const auto pixels = pattern(w, h);
        const fs::path path = dir_ / "picture.png";
        writeIndexedPng(path, w, h, pixels);
        const IndexedImage image = readIndexedPng(path);
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_EQ(image.indices, pixels);
        ASSERT_EQ(image.palette.size(), 16u);
        for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(image.palette[i], kPalette[i]) << i;
    }
}

// Noise that deflate cannot shrink: the encoded picture is then at its largest, which the
// buffer it is written into must hold.
std::vector<std::uint8_t> noise(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    std::uint32_t state = 12345;
    for (std::uint8_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = static_cast<std::uint8_t>(state >> 28);
    }
    return pixels;
}

TEST(PngEncode, BothCompressionsKeepEveryColourNumber) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> pixels;
    } pictures[] = {{"pattern", pattern(640, 480)}, {"noise", noise(640, 480)}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const auto small = encodeIndexedPng(640, 480, picture.pixels, PngCompression::Small);
        const auto fast = encodeIndexedPng(640, 480, picture.pixels, PngCompression::Fast);
        EXPECT_EQ(readIndexedPng(small).indices, picture.pixels);
        EXPECT_EQ(readIndexedPng(fast).indices, picture.pixels);
        EXPECT_LE(small.size(), fast.size());
    }
}

TEST(PngEncode, IsAFourBitPaletteImage) {
    const auto bytes = encodeIndexedPng(5, 2, pattern(5, 2));
    ASSERT_GT(bytes.size(), 33u);
    const std::string signature(bytes.begin(), bytes.begin() + 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(bytes[24], 4);  // bit depth
    EXPECT_EQ(bytes[25], 3);  // colour type: palette
}

TEST(PngEncode, PaletteIsTheStandardVgaColours) {
    EXPECT_EQ(kPalette[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(kPalette[1], (Rgb{0, 0, 0xAA}));
    EXPECT_EQ(kPalette[6], (Rgb{0xAA, 0x55, 0}));
    EXPECT_EQ(kPalette[8], (Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(kPalette[14], (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(kPalette[15], (Rgb{0xFF, 0xFF, 0xFF}));
}

void expectRuntimeError(const std::function<void()>& action, const std::string& fragment) {
    try {
        action();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
}

TEST_F(PngFiles, BadInputsAreClearErrors) {
    const auto pixels = pattern(4, 4);
    expectRuntimeError([&] { encodeIndexedPng(4, 3, pixels); }, "16 pixels given for 4x3");
    expectRuntimeError([&] { encodeIndexedPng(0, 0, {}); }, "bad size");
    std::vector<std::uint8_t> outOfPalette(pixels);
    outOfPalette[5] = 16;
    expectRuntimeError([&] { encodeIndexedPng(4, 4, outOfPalette); }, "colour number 16");
    const fs::path missing = dir_ / "no-such-dir" / "x.png";
    expectRuntimeError([&] { writeIndexedPng(missing, 4, 4, pixels); }, missing.string());
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PngFiles, ReadingSomethingElseIsAClearError) {
    const fs::path text = dir_ / "not.png";
    std::ofstream(text) << "hello";
    expectRuntimeError([&] { readIndexedPng(text); }, text.string());
    expectRuntimeError([&] { readIndexedPng(dir_ / "absent.png"); }, "absent.png");
}

}  // namespace
}  // namespace trevant

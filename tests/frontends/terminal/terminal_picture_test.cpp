#include "frontends/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/snapshot/png_writer.h"
#include "support/terminal_pictures.h"

namespace trevant {
namespace {

using testing::DecodedPicture;

struct Picture {
    const char* name;
    int width;
    int height;
    std::vector<std::uint8_t> indices;
};

void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.name;
}

Picture filled(const char* name, int width, int height, std::uint8_t colour) {
    return {name, width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), colour)};
}

// Single pixels of every colour on a blue field, on both sides of band edges: the rare
// colours a picture holds must come through as well as the common ones.
Picture speckled() {
    Picture p = filled("speckled", 64, 30, 1);
    for (int c = 0; c < 16; ++c) p.indices[static_cast<std::size_t>((c + 3) * 64 + c * 4)] = c;
    p.indices[5 * 64 + 63] = 15;  // the right edge, on a band's last row
    p.indices[6 * 64] = 12;       // the next band's first row
    return p;
}

// Runs of every length, which the run-length code must count right.
Picture noisy() {
    Picture p = filled("noisy", 97, 13, 0);  // neither a multiple of six high nor even wide
    std::uint32_t seed = 12345;
    for (std::uint8_t& v : p.indices) {
        seed = seed * 1103515245u + 12345u;
        v = (seed >> 16) % 7 == 0 ? static_cast<std::uint8_t>((seed >> 20) & 15) : 7;
    }
    return p;
}

Picture stripes() {
    Picture p = filled("stripes", 40, 12, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x)
            p.indices[static_cast<std::size_t>(y * 40 + x)] = (x / 3 + y) % 16;
    return p;
}

void expectSamePixels(const Picture& want, const DecodedPicture& got) {
    ASSERT_GE(got.width, want.width);
    ASSERT_GE(got.height, want.height);
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            ASSERT_EQ(got.at(x, y), want.indices[static_cast<std::size_t>(y * want.width + x)])
                << "at " << x << "," << y;
    for (int y = want.height; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            ASSERT_EQ(got.at(x, y), -1) << "painted below the picture at " << x << "," << y;
}

class PictureEncodings : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureEncodings, SixelsDecodeToEveryPixelInItsColour) {
    const Picture& p = GetParam();
    std::string sixel = sixelImage(p.width, p.height, p.indices);
    testing::SixelImage image = testing::decodeSixel(sixel);
    EXPECT_EQ(image.picture.width, p.width);
    expectSamePixels(p, image.picture);
}

TEST_P(PictureEncodings, KittyPngDecodesToEveryPixel) {
    const Picture& p = GetParam();
    std::string bytes = kittyImage(encodeIndexedPng(p.width, p.height, p.indices), 80, 30);
    testing::KittyImage image = testing::decodeKitty(bytes);
    DecodedPicture picture = testing::kittyPicture(image);
    EXPECT_EQ(picture.width, p.width);
    EXPECT_EQ(picture.height, p.height);
    expectSamePixels(p, picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureEncodings,
                         ::testing::Values(filled("blank", 640, 480, 1), speckled(), noisy(),
                                           stripes(), filled("one pixel", 1, 1, 14)));

TEST(SixelImage, RegistersHoldThePaletteInWholePercents) {
    testing::SixelImage image =
        testing::decodeSixel(sixelImage(1, 1, std::vector<std::uint8_t>{0}));
    ASSERT_EQ(image.registers.size(), 16u);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(testing::paletteIndexOf(image.registers[c]), c) << c;
    std::string sixel = sixelImage(1, 1, std::vector<std::uint8_t>{0});
    EXPECT_NE(sixel.find("#1;2;0;0;67"), std::string::npos);  // AA is 66.7 %
    EXPECT_NE(sixel.find("#6;2;67;33;0"), std::string::npos);
}

TEST(SixelImage, AOneColourScreenIsAFewBytesABand) {
    std::vector<std::uint8_t> blue(640 * 480, 1);
    std::string sixel = sixelImage(640, 480, blue);
    EXPECT_LT(sixel.size(), 1200u);
    EXPECT_NE(sixel.find("#1!640~-"), std::string::npos);
    // No graphics new line after the last band, so the image never scrolls.
    EXPECT_EQ(sixel.substr(sixel.size() - 3), "~\x1b\\");
    EXPECT_EQ(testing::decodeSixel(sixel).parameters, "9;1");
}

TEST(KittyImage, ChunksOfAtMost4096AndOnlyTheFirstCarriesThePlacement) {
    std::vector<std::uint8_t> png(10000);
    for (std::size_t i = 0; i < png.size(); ++i) png[i] = static_cast<std::uint8_t>(i * 7);
    testing::KittyImage image = testing::decodeKitty(kittyImage(png, 80, 30));
    EXPECT_EQ(image.payload, png);
    ASSERT_EQ(image.chunkSizes.size(), 4u);  // 13336 base64 bytes
    for (std::size_t size : image.chunkSizes) EXPECT_LE(size, 4096u);
    EXPECT_EQ(image.chunkKeys.front(), "a=T,f=100,i=1,p=1,c=80,r=30,C=1,q=2,m=1");
    EXPECT_EQ(image.chunkKeys[1], "q=2,m=1");
    EXPECT_EQ(image.chunkKeys.back(), "q=2,m=0");
}

TEST(KittyImage, ASmallImageIsOneCommand) {
    testing::KittyImage image =
        testing::decodeKitty(kittyImage(std::vector<std::uint8_t>{1, 2}, 2, 1));
    ASSERT_EQ(image.chunkKeys.size(), 1u);
    EXPECT_EQ(image.keys.at("m"), "0");
    EXPECT_EQ(image.keys.at("c"), "2");
    EXPECT_EQ(image.keys.at("r"), "1");
}

// A graphics screen and the picture built from it.
struct PictureFixture : ::testing::Test {
    Screen s;
    TerminalShadow shown;  // what the terminal shows, kept by the picture
    void SetUp() override {
        s.mode = ScreenMode::Graphics;
        std::fill(s.pixels.begin(), s.pixels.end(), 1);
        s.pixelGeneration = 1;
    }
    static bool hasImage(const std::string& bytes, PictureFormat format) {
        return bytes.find(format == PictureFormat::Sixel ? "\x1bP" : "\x1b_Ga=T") !=
               std::string::npos;
    }
};

class PictureFormats : public PictureFixture,
                       public ::testing::WithParamInterface<PictureFormat> {};

TEST_P(PictureFormats, DrawnAtTheTopLeftAfterAClearThenOnlyWhenItChanges) {
    TerminalPicture picture(GetParam(), shown);
    picture.take(s);
    std::string first = picture.draw();
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J\x1b[?25l\x1b[H", 0), 0u);
    EXPECT_TRUE(hasImage(first, GetParam()));
    EXPECT_EQ(shown.content, TerminalShadow::Content::Picture);

    picture.take(s);
    EXPECT_EQ(picture.draw(), "");  // nothing changed, the cursor stays hidden

    s.pixels[0] = 15;
    ++s.pixelGeneration;
    picture.take(s);
    std::string changed = picture.draw();
    EXPECT_TRUE(hasImage(changed, GetParam()));
    EXPECT_EQ(changed.find("\x1b[2J"), std::string::npos);  // drawn over the old one

    shown.forget();
    picture.take(s);
    std::string again = picture.draw();
    EXPECT_TRUE(hasImage(again, GetParam()));
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
}

TEST_P(PictureFormats, TheCursorGoesWhereALineIsRead) {
    TerminalPicture picture(GetParam(), shown);
    s.cursorVisible = true;
    s.cursorRow = 30;
    s.cursorCol = 64;
    picture.take(s);
    std::string first = picture.draw();
    EXPECT_EQ(first.substr(first.size() - 14), "\x1b[30;64H\x1b[?25h");

    s.cursorCol = 65;  // typing moves the cursor, and the echo changes the picture
    s.pixels[479 * 640 + 520] = 15;
    ++s.pixelGeneration;
    picture.take(s);
    std::string typed = picture.draw();
    EXPECT_TRUE(hasImage(typed, GetParam()));
    EXPECT_EQ(typed.substr(typed.size() - 14), "\x1b[30;65H\x1b[?25h");

    s.cursorCol = 64;  // Left: the cursor alone moves
    picture.take(s);
    EXPECT_EQ(picture.draw(), "\x1b[30;64H");

    s.cursorVisible = false;
    picture.take(s);
    EXPECT_EQ(picture.draw(), "\x1b[?25l");
}

TEST_P(PictureFormats, ThePictureIsThePixelsAsTheyStand) {
    for (int x = 0; x < 640; ++x) s.pixels[static_cast<std::size_t>(200 * 640 + x)] = 14;
    s.pixels[479 * 640 + 639] = 12;
    TerminalPicture picture(GetParam(), shown);
    picture.take(s);
    std::string bytes = picture.draw();
    DecodedPicture got = GetParam() == PictureFormat::Sixel
                             ? testing::decodeSixel(bytes).picture
                             : testing::kittyPicture(testing::decodeKitty(bytes));
    ASSERT_EQ(got.width, 640);
    ASSERT_EQ(got.height, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(got.at(x, y), s.pixel(x, y)) << x << "," << y;
}

// A key typed at a prompt changes one cell: only that row's changed cells are sent, and
// they stay in the patch until the picture is sent whole again.
TEST_P(PictureFormats, AChangeWithinOneRowOfCellsSendsOnlyThoseCells) {
    auto decoded = [&](const std::string& bytes) {
        return GetParam() == PictureFormat::Sixel
                   ? testing::decodeSixel(bytes).picture
                   : testing::kittyPicture(testing::decodeKitty(bytes));
    };
    auto expectCells = [&](const std::string& bytes, int row, int firstCol, int lastCol) {
        std::string at = "\x1b[" + std::to_string(row) + ";" + std::to_string(firstCol) + "H";
        ASSERT_NE(bytes.find(at), std::string::npos) << "not placed at " << at;
        DecodedPicture got = decoded(bytes.substr(bytes.find(at)));
        ASSERT_EQ(got.width, (lastCol - firstCol + 1) * 8);
        // Sixels come in bands of six rows: the band that ends the cell paints only its rows.
        ASSERT_EQ(got.height, GetParam() == PictureFormat::Sixel ? 18 : 16);
        for (int y = 16; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x) ASSERT_EQ(got.at(x, y), -1) << x << "," << y;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < got.width; ++x)
                ASSERT_EQ(got.at(x, y), s.pixel((firstCol - 1) * 8 + x, (row - 1) * 16 + y))
                    << x << "," << y;
    };
    TerminalPicture picture(GetParam(), shown);
    s.cursorVisible = true;
    s.cursorRow = 30;
    s.cursorCol = 64;
    picture.take(s);
    picture.draw();

    s.pixels[470 * 640 + 63 * 8 + 3] = 15;  // a glyph typed at 30, 64
    s.cursorCol = 65;
    ++s.pixelGeneration;
    picture.take(s);
    std::string typed = picture.draw();
    EXPECT_LT(typed.size(), 400u);
    EXPECT_EQ(typed.find("\x1b[H"), std::string::npos);
    expectCells(typed, 30, 64, 64);
    EXPECT_EQ(typed.substr(typed.size() - 14), "\x1b[30;65H\x1b[?25h");

    s.pixels[470 * 640 + 64 * 8] = 15;  // the next one at 30, 65
    ++s.pixelGeneration;
    picture.take(s);
    expectCells(picture.draw(), 30, 64, 65);

    s.pixels[470 * 640 + 63 * 8 + 3] = 1;  // Backspace twice: back as it was sent whole
    s.pixels[470 * 640 + 64 * 8] = 1;
    ++s.pixelGeneration;
    picture.take(s);
    expectCells(picture.draw(), 30, 64, 65);

    s.pixels[100 * 640] = 15;  // another row too: the whole picture again
    ++s.pixelGeneration;
    picture.take(s);
    std::string whole = picture.draw();
    ASSERT_NE(whole.find("\x1b[?25l\x1b[H"), std::string::npos);
    if (GetParam() == PictureFormat::Kitty) {
        EXPECT_LT(whole.find(kittyErasePatch()), whole.find("\x1b[?25l\x1b[H"));
    }
    DecodedPicture got = decoded(whole.substr(whole.find("\x1b[?25l\x1b[H")));
    ASSERT_EQ(got.height, 480);
    EXPECT_EQ(got.at(0, 100), 15);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFormats,
                         ::testing::Values(PictureFormat::Sixel, PictureFormat::Kitty));

TEST_F(PictureFixture, LeavingDeletesAKittyImageAndLeavesSixelsToTheClear) {
    TerminalPicture kitty(PictureFormat::Kitty, shown);
    EXPECT_EQ(kitty.erase(), "");  // nothing shown yet
    kitty.take(s);
    kitty.draw();
    EXPECT_EQ(kitty.erase(), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\");
    EXPECT_EQ(shown.content, TerminalShadow::Content::Unknown);  // cleared before cells
    EXPECT_EQ(kitty.erase(), "");

    // A resize garbles what is shown, but the image is still there to be deleted.
    kitty.draw();
    shown.forget();
    EXPECT_EQ(kitty.erase(), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\");
    EXPECT_EQ(kitty.erase(), "");

    TerminalShadow sixelShown;
    TerminalPicture sixel(PictureFormat::Sixel, sixelShown);
    sixel.take(s);
    sixel.draw();
    EXPECT_EQ(sixel.erase(), "");
    EXPECT_EQ(sixelShown.content, TerminalShadow::Content::Unknown);
}

// Sixels are shown pixel for pixel: on cells of another size the picture covers other
// cells, and the cursor goes to the cell that holds the middle of its place in the picture.
TEST_F(PictureFixture, SixelsOnCellsOfAnotherSize) {
    struct Case {
        PictureFormat format;
        int cellWidth, cellHeight;
        int rows, cols;            // needed
        int cursorRow, cursorCol;  // for the model's 30, 63
    };
    const Case cases[] = {
        // Sixels need a row below the picture for the cursor.
        {PictureFormat::Sixel, 0, 0, 31, 80, 30, 63},  // not told: taken as 8x16
        {PictureFormat::Sixel, 8, 16, 31, 80, 30, 63},
        {PictureFormat::Sixel, 6, 13, 38, 107, 37, 84},  // 472 / 13, 500 / 6
        {PictureFormat::Sixel, 10, 20, 31, 80, 24, 51},  // 80x30 still, as for the text
        {PictureFormat::Kitty, 6, 13, 30, 80, 30, 63},   // kitty scales to the cells
        {PictureFormat::Kitty, 0, 0, 30, 80, 30, 63},
    };
    s.cursorVisible = true;
    s.cursorRow = 30;
    s.cursorCol = 63;
    for (const Case& c : cases) {
        TerminalShadow fresh;
        TerminalPicture picture(c.format, fresh);
        picture.setCellSize(c.cellWidth, c.cellHeight);
        EXPECT_EQ(picture.rowsNeeded(), c.rows) << c.cellWidth << "x" << c.cellHeight;
        EXPECT_EQ(picture.colsNeeded(), c.cols) << c.cellWidth << "x" << c.cellHeight;
        picture.take(s);
        std::string bytes = picture.draw();
        std::string cursor = "\x1b[" + std::to_string(c.cursorRow) + ";" +
                             std::to_string(c.cursorCol) + "H\x1b[?25h";
        EXPECT_EQ(bytes.substr(bytes.size() - cursor.size()), cursor)
            << c.cellWidth << "x" << c.cellHeight;
    }
}

TEST_F(PictureFixture, ANewCellSizeMovesTheCursor) {
    TerminalPicture picture(PictureFormat::Sixel, shown);
    s.cursorVisible = true;
    s.cursorRow = 30;
    s.cursorCol = 63;
    picture.take(s);
    picture.draw();
    picture.setCellSize(6, 13);
    EXPECT_EQ(picture.draw(), "\x1b[37;84H");
    picture.setCellSize(6, 13);
    EXPECT_EQ(picture.draw(), "");
}

}  // namespace
}  // namespace trevant

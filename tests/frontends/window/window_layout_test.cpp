#include "frontends/window/window_layout.h"

#include <gtest/gtest.h>

namespace trevant {

void PrintTo(const PictureRect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " at " << r.x << "," << r.y << " scale " << r.scale;
}

namespace {

struct FitCase {
    int outW, outH, picW, picH;
    PictureRect expected;
};

TEST(WindowLayout, FitsTheLargestWholeScaleCentredInBlack) {
    const FitCase cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480, 1}},
        // Text mode in a graphics-sized window: black bands above and below.
        {640, 480, 640, 400, {0, 40, 640, 400, 1}},
        {1280, 960, 640, 400, {0, 80, 1280, 800, 2}},
        // Just short of the next scale stays at the smaller one.
        {1279, 960, 640, 480, {319, 240, 640, 480, 1}},
        {1919, 1440, 640, 480, {319, 240, 1280, 960, 2}},
        // A wide window: the height decides, bands at the sides.
        {2000, 980, 640, 480, {360, 10, 1280, 960, 2}},
        // A tall window: the width decides.
        {700, 2000, 640, 480, {30, 760, 640, 480, 1}},
        // An odd margin leaves the extra black line below and to the right.
        {641, 481, 640, 480, {0, 0, 640, 480, 1}},
        {1923, 1443, 640, 480, {1, 1, 1920, 1440, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitPicture(c.outW, c.outH, c.picW, c.picH), c.expected)
            << c.outW << "x" << c.outH << " for " << c.picW << "x" << c.picH;
    }
}

TEST(WindowLayout, WindowSmallerThanThePictureShowsItUnscaledAndCentred) {
    // Never a zero scale (nothing shown) nor a shrink (blurred glyphs).
    EXPECT_EQ(fitPicture(320, 200, 640, 480), (PictureRect{-160, -140, 640, 480, 1}));
    EXPECT_EQ(fitPicture(0, 0, 640, 480).scale, 1);
}

TEST(WindowLayout, InitialScaleLeavesRoomForTheTitleBar) {
    EXPECT_EQ(initialScale(1920, 1080, 640, 480), 2);
    EXPECT_EQ(initialScale(1280, 1024, 640, 480), 2);
    EXPECT_EQ(initialScale(1280, 1000, 640, 480), 1);  // 960 plus the title bar is too tall
    EXPECT_EQ(initialScale(3840, 2160, 640, 480), 4);
    EXPECT_EQ(initialScale(1024, 768, 640, 480), 1);
    EXPECT_EQ(initialScale(800, 400, 640, 480), 1);  // tiny desktops still get a window
}

}  // namespace
}  // namespace trevant

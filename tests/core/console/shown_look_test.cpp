#include "console/shown_look.h"

#include <gtest/gtest.h>

#include <functional>

namespace trevant {
namespace {

Screen textScreen() {
    Screen s;
    s.cell(1, 1) = {'A', 15, 1};
    s.cursorVisible = true;
    s.cursorRow = 25;
    s.cursorCol = 40;
    return s;
}

Screen graphicsScreen() {
    Screen s = textScreen();
    s.mode = ScreenMode::Graphics;
    s.pixelGeneration = 7;
    return s;
}

// What a front end must draw again, and what it may leave as shown.
TEST(ShownLook, DiffersExactlyWhereTheScreenLooksDifferent) {
    struct Case {
        const char* change;
        Screen (*start)();
        std::function<void(Screen&)> apply;
        bool looksDifferent;
    };
    const Case cases[] = {
        {"nothing", textScreen, [](Screen&) {}, false},
        {"a character", textScreen, [](Screen& s) { s.cell(1, 1).ch = 'B'; }, true},
        {"a foreground", textScreen, [](Screen& s) { s.cell(1, 1).fg = 14; }, true},
        {"a background", textScreen, [](Screen& s) { s.cell(1, 1).bg = 3; }, true},
        {"the bottom-right cell", textScreen, [](Screen& s) { s.cell(25, 80).ch = 'x'; }, true},
        {"the cursor's column", textScreen, [](Screen& s) { s.cursorCol = 41; }, true},
        {"the cursor's row", textScreen, [](Screen& s) { s.cursorRow = 24; }, true},
        {"the cursor hidden", textScreen, [](Screen& s) { s.cursorVisible = false; }, true},
        {"the mode", textScreen, [](Screen& s) { s.mode = ScreenMode::Graphics; }, true},
        // Text mode shows no pixels and no colour in force.
        {"text pixels", textScreen, [](Screen& s) { ++s.pixelGeneration; }, false},
        {"text colour in force", textScreen, [](Screen& s) { s.fg = 12; }, false},
        {"the pixels", graphicsScreen, [](Screen& s) { ++s.pixelGeneration; }, true},
        // In graphics mode what was printed is in the pixels already.
        {"graphics cells", graphicsScreen, [](Screen& s) { s.cell(1, 1).ch = 'B'; }, false},
        {"the typing cursor's colour", graphicsScreen, [](Screen& s) { s.fg = 12; }, true},
        {"the graphics cursor", graphicsScreen, [](Screen& s) { s.cursorCol = 63; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screen screen = c.start();
        ShownLook look;
        EXPECT_TRUE(look.take(screen)) << "the first look is always new";
        EXPECT_FALSE(look.take(screen));
        c.apply(screen);
        EXPECT_EQ(look.take(screen), c.looksDifferent);
        EXPECT_FALSE(look.take(screen)) << "the new look was not kept";
    }
}

// Text mode after graphics compares with the cells last shown in text mode, not with
// whatever the cells held while the pixels were shown.
TEST(ShownLook, BackToTextAfterGraphics) {
    Screen screen = textScreen();
    ShownLook look;
    look.take(screen);
    screen.mode = ScreenMode::Graphics;
    screen.cell(1, 1).ch = 'G';
    EXPECT_TRUE(look.take(screen));
    screen.mode = ScreenMode::Text;
    EXPECT_TRUE(look.take(screen));
    screen.cell(1, 1).ch = 'A';
    EXPECT_TRUE(look.take(screen));
}

}  // namespace
}  // namespace trevant

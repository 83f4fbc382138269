#include "frontends/terminal/terminal_shadow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontends/terminal/ansi_encoder.h"
#include "frontends/terminal/terminal_picture.h"
#include "support/vterm_screen.h"

namespace trevant {
namespace {

using testing::VtermScreen;

bool hasImage(const std::string& bytes, PictureFormat format) {
    return bytes.find(format == PictureFormat::Sixel ? "\x1bP" : "\x1b_Ga=T") != std::string::npos;
}

bool clears(const std::string& bytes) {
    return bytes.find("\x1b[2J") != std::string::npos;
}

// The results screen as a picture and the menu as cells take turns on one terminal (and
// a request to enlarge it comes between them): each encoder must know what the other left
// there, through the one record of what the terminal shows.
class SharedTerminal : public ::testing::TestWithParam<PictureFormat> {
protected:
    void SetUp() override {
        graphics.mode = ScreenMode::Graphics;
        std::fill(graphics.pixels.begin(), graphics.pixels.end(), 1);
        graphics.pixelGeneration = 1;
        graphics.cursorVisible = true;
        graphics.cursorRow = 30;
        graphics.cursorCol = 63;
        for (int c = 1; c <= 80; ++c) menu.at(1, c) = {U'═', TermColor::pc(14), TermColor::pc(1)};
        menu.at(12, 30).ch = U'M';
        menu.cursorVisible = true;
        menu.cursorRow = 25;
        menu.cursorCol = 40;
        vt.feed(AnsiEncoder::enterSequence());
    }
    // What the front end writes to show the cells: the picture taken away first.
    std::string showCells(const TermFrame& frame) {
        std::string bytes = picture.erase();
        bytes += cells.encode(frame);
        vt.feed(bytes);
        return bytes;
    }
    std::string showPicture() {
        picture.take(graphics);
        std::string bytes = picture.draw();
        vt.feed(bytes);
        return bytes;
    }
    void expectMenuShown() {
        EXPECT_EQ(vt.rowText(1, 3), "═══");
        EXPECT_EQ(vt.cell(12, 30).ch, U'M');
        EXPECT_EQ(vt.cursor().row, 25);
        EXPECT_EQ(vt.cursor().col, 40);
    }

    TerminalShadow shown;
    AnsiEncoder cells{shown};
    TerminalPicture picture{GetParam(), shown};
    VtermScreen vt{30, 80};
    Screen graphics;
    TermFrame menu{25, 80};
};

TEST_P(SharedTerminal, EachRedrawsInFullOverTheOther) {
    showCells(menu);
    std::string over = showPicture();
    EXPECT_EQ(over.rfind("\x1b[0m\x1b[2J", 0), 0u) << "the picture leaves the menu showing";
    EXPECT_TRUE(hasImage(over, GetParam()));

    std::string back = showCells(menu);
    EXPECT_TRUE(clears(back)) << "the menu, the same as before, is taken as still shown";
    if (GetParam() == PictureFormat::Kitty) {
        EXPECT_EQ(back.rfind(kittyErase(), 0), 0u);
    }
    expectMenuShown();

    // The picture has not changed, but the terminal no longer shows it.
    std::string again = showPicture();
    EXPECT_TRUE(clears(again));
    EXPECT_TRUE(hasImage(again, GetParam()));
}

TEST_P(SharedTerminal, EachAloneSendsOnlyWhatChanged) {
    showPicture();
    EXPECT_EQ(showPicture(), "");
    showCells(menu);
    EXPECT_EQ(showCells(menu), "") << "the picture was taken away a second time";
    menu.at(12, 31).ch = U'N';
    std::string typed = showCells(menu);
    EXPECT_FALSE(clears(typed));
    EXPECT_LT(typed.size(), 20u);
}

// A request to enlarge the terminal hides the picture, and a resize or a resume makes
// the terminal show anything: both lead to the picture being sent whole after a clear.
TEST_P(SharedTerminal, ThePictureReturnsWholeAfterANoticeOrAResize) {
    showPicture();
    TermFrame notice(25, 80);
    notice.at(12, 20).ch = U'!';
    showCells(notice);
    std::string afterNotice = showPicture();
    EXPECT_TRUE(clears(afterNotice));
    EXPECT_TRUE(hasImage(afterNotice, GetParam()));

    shown.forget();
    std::string afterResize = showPicture();
    EXPECT_TRUE(clears(afterResize));
    EXPECT_TRUE(hasImage(afterResize, GetParam()));
    // The cursor's place is not taken from before the resize.
    EXPECT_NE(afterResize.find("\x1b[30;63H"), std::string::npos);
}

// A kitty image outlives a resize; it is still deleted before the cells are drawn.
TEST_P(SharedTerminal, AForgottenKittyImageIsStillDeleted) {
    showPicture();
    shown.forget();
    std::string back = showCells(menu);
    EXPECT_EQ(back.find(kittyErase()) != std::string::npos, GetParam() == PictureFormat::Kitty);
    EXPECT_TRUE(clears(back));
    expectMenuShown();
}

INSTANTIATE_TEST_SUITE_P(Formats, SharedTerminal,
                         ::testing::Values(PictureFormat::Sixel, PictureFormat::Kitty));

}  // namespace
}  // namespace trevant

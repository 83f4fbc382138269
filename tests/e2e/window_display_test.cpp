// The window front end on a private X server: what it shows, the keys it hands back, the
// bell, and its refusal to start without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "console/palette.h"
#include "console/program_exit.h"
#include "console/render.h"
#include "console/screen_services.h"
#include "dialogue/program.h"
#include "frontends/window/window.h"
#include "platform/host_file_no_wait.h"
#include "support/scoped_env.h"
#include "support/scripted_frontend.h"
#include "support/window_probe.h"
#include "support/xvfb.h"

namespace trevant {
namespace {

using testing::ScopedEnv;
using testing::XvfbServer;

struct Place {
    int x, y, scale;
};

// The shot holds `colours` (width x height colour numbers) magnified `scale` times at
// `at`, and black everywhere else.
::testing::AssertionResult shows(const WindowShot& shot, const std::vector<std::uint8_t>& colours,
                                 int width, int height, Place at) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            int px = (x - at.x) / at.scale;
            int py = (y - at.y) / at.scale;
            bool inside = x >= at.x && y >= at.y && px < width && py < height;
            std::uint32_t want =
                inside ? packedRgb(colours[static_cast<std::size_t>(py) * width + px]) : 0;
            if (shot.at(x, y) == want) continue;
            if (wrong++ == 0) {
                first = "first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                        std::to_string(shot.at(x, y)) + " instead of " + std::to_string(want);
            }
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, " << first;
}

void fill(Screen& s, int row, int fromCol, int toCol, std::uint8_t ch, int fg, int bg) {
    for (int col = fromCol; col <= toCol; ++col) {
        s.cell(row, col) = Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
    }
}

void put(Screen& s, int row, int col, std::string_view text, int fg, int bg) {
    for (char c : text) {
        s.cell(row, col++) = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg),
                                  static_cast<std::uint8_t>(bg)};
    }
}

void frame(Screen& s, int top, int bottom) {
    fill(s, top, 21, 61, 205, 14, 1);
    fill(s, bottom, 21, 61, 205, 14, 1);
    put(s, top, 20, "\xC9", 14, 1);
    put(s, top, 62, "\xBB", 14, 1);
    put(s, bottom, 20, "\xC8", 14, 1);
    put(s, bottom, 62, "\xBC", 14, 1);
    for (int row = top + 1; row < bottom; ++row) {
        put(s, row, 20, "\xBA", 14, 1);
        fill(s, row, 21, 61, ' ', 15, 1);
        put(s, row, 62, "\xBA", 14, 1);
        fill(s, row, 63, 64, ' ', 0, 0);
    }
    fill(s, bottom, 63, 64, ' ', 0, 0);
    fill(s, bottom + 1, 22, 64, ' ', 0, 0);
}

// The title screen as it waits for Enter, the cursor after the bottom line's text.
Screen titleScreen() {
    Screen s;
    for (int row = 1; row <= Screen::kTextRows; ++row) fill(s, row, 1, 80, ' ', 1, 3);
    fill(s, 1, 1, 80, ' ', 15, 1);
    put(s, 1, 37, "ZELVORA", 15, 1);
    frame(s, 4, 7);
    put(s, 5, 38, "TREVANT", 15, 1);
    frame(s, 10, 16);
    put(s, 11, 21, "       This program computes the values  ", 15, 1);
    put(s, 15, 21, " or negitive regulation.                 ", 15, 1);
    fill(s, 24, 1, 80, ' ', 15, 1);
    fill(s, 25, 1, 80, ' ', 15, 1);
    put(s, 25, 29, "Press <ENTER> to continue.", 15, 1);
    s.cursorVisible = true;
    s.cursorRow = 25;
    s.cursorCol = 55;
    return s;
}

// Every colour, in stripes and single pixels, with a character cell or two left over.
Screen graphicsScreen() {
    Screen s;
    s.mode = ScreenMode::Graphics;
    for (int y = 0; y < Screen::kHeight; ++y) {
        for (int x = 0; x < Screen::kWidth; ++x) {
            s.pixels[static_cast<std::size_t>(y) * Screen::kWidth + x] =
                static_cast<std::uint8_t>((x / 40 + y / 30 + (x == y)) % 16);
        }
    }
    s.pixelGeneration = 1;
    return s;
}

// The cursor's underline: scan lines 13 and 14 of its cell in the given colour.
std::vector<std::uint8_t> withCursor(std::vector<std::uint8_t> colours, int row, int col,
                                     int colour) {
    for (int line = 13; line <= 14; ++line) {
        for (int x = 0; x < 8; ++x) {
            colours[static_cast<std::size_t>((row - 1) * 16 + line) * 640 + (col - 1) * 8 + x] =
                static_cast<std::uint8_t>(colour);
        }
    }
    return colours;
}

class WindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_.started()) GTEST_SKIP() << xvfb_.failure();
        env_.set("DISPLAY", xvfb_.display())
            .unset("WAYLAND_DISPLAY")
            .set("SDL_VIDEODRIVER", "x11")
            .set("SDL_AUDIODRIVER", "dummy")
            .unset("SDL_RENDER_DRIVER");
        window_ = std::make_unique<WindowFrontend>();
    }
    void TearDown() override { window_.reset(); }

    WindowProbe probe() { return WindowProbe(*window_); }
    void resize(int width, int height) {
        SDL_SetWindowSize(SDL_GetWindowFromID(probe().windowId()), width, height);
    }
    void post(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void postText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        post(e);
    }
    void postKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        post(e);
    }
    void postWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = probe().windowId();
        e.window.event = what;
        post(e);
    }

    // 1600x1200 holds the window at twice the VGA size: 1280x960.
    XvfbServer xvfb_{"1600x1200x24"};
    ScopedEnv env_;
    std::unique_ptr<WindowFrontend> window_;
};

TEST_F(WindowOnDisplay, TitleScreenShowsDoubledBetweenBlackBands) {
    Screen s = titleScreen();
    window_->present(s);
    WindowShot shot = probe().readBack();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 960);
    // 640x400 doubled is 1280x800: 80 black lines above and below.
    EXPECT_TRUE(shows(shot, withCursor(renderPixels(s), 25, 55, 15), 640, 400, {0, 80, 2}));
}

TEST_F(WindowOnDisplay, GraphicsScreenFillsTheWindowDoubled) {
    Screen s = graphicsScreen();
    window_->present(s);
    EXPECT_TRUE(shows(probe().readBack(), s.pixels, 640, 480, {0, 0, 2}));
}

TEST_F(WindowOnDisplay, GraphicsCursorShowsInTheColourInForce) {
    Screen s = graphicsScreen();
    s.fg = 14;
    s.cursorVisible = true;
    s.cursorRow = 30;
    s.cursorCol = 80;
    window_->present(s);
    EXPECT_TRUE(shows(probe().readBack(), withCursor(s.pixels, 30, 80, 14), 640, 480, {0, 0, 2}));
}

TEST_F(WindowOnDisplay, EveryChangeOfTheScreenShows) {
    Screen s = titleScreen();
    window_->present(s);
    put(s, 25, 55, "1", 15, 1);
    s.cursorCol = 56;
    window_->present(s);
    EXPECT_TRUE(
        shows(probe().readBack(), withCursor(renderPixels(s), 25, 56, 15), 640, 400, {0, 80, 2}));

    Screen g = graphicsScreen();
    window_->present(g);
    g.pixels[0] = 15;
    ++g.pixelGeneration;
    window_->present(g);
    EXPECT_TRUE(shows(probe().readBack(), g.pixels, 640, 480, {0, 0, 2}));
}

TEST_F(WindowOnDisplay, ResizedWindowKeepsTheAspectAtAWholeScale) {
    Screen g = graphicsScreen();
    Screen t = titleScreen();
    resize(700, 600);
    window_->present(g);
    EXPECT_TRUE(shows(probe().readBack(), g.pixels, 640, 480, {30, 60, 1}));
    window_->present(t);
    EXPECT_TRUE(
        shows(probe().readBack(), withCursor(renderPixels(t), 25, 55, 15), 640, 400, {30, 100, 1}));
    resize(1500, 1000);
    EXPECT_TRUE(shows(probe().readBack(), withCursor(renderPixels(t), 25, 55, 15), 640, 400,
                      {110, 100, 2}));
}

// What the window showed at the console's first wait for a line, and the screen it showed.
struct AtWait {
    Screen screen;
    WindowShot shot;
};

TEST_F(WindowOnDisplay, ConsoleScreensShowAsTheyStandAtEachWait) {
    ScreenServices console(*window_);
    std::vector<AtWait> waits;
    console.setWaitObserver([&](const Screen& screen, WaitKind) {
        window_->present(screen);
        waits.push_back({screen, probe().readBack()});
    });
    // A title bar that the bottom line scrolls up to row 1, then a line typed and edited.
    console.setColors(1, 3);
    console.clearScreen();
    console.setColors(15, 1);
    console.moveCursor(2, 1);
    console.printLine(std::string(36, ' ') + "ZELVORA" + std::string(37, ' '));
    console.moveCursor(25, 1);
    console.printLine(std::string(28, ' ') + "Press <ENTER> to continue." + std::string(26, ' '));
    console.moveCursor(25, 55);
    postText("ab");
    postKey(SDLK_LEFT);
    postKey(SDLK_RETURN);
    console.readLine("");
    // The results screen: shapes, a fill and a label, waiting at the bottom row.
    console.setScreenMode(ScreenMode::Graphics);
    console.setColors(15);
    console.box(0, 0, 639, 479);
    console.circle(320, 240, 100);
    console.floodFill(320, 240, 1, 15);
    console.moveCursor(3, 3);
    console.printText("R1 120 \xEA");
    console.moveCursor(30, 20);
    postKey(SDLK_RETURN);
    console.readLine("Press <ENTER>");

    ASSERT_EQ(waits.size(), 2u);
    const Screen& text = waits[0].screen;
    ASSERT_TRUE(text.cursorVisible);
    EXPECT_TRUE(shows(waits[0].shot,
                      withCursor(renderPixels(text), text.cursorRow, text.cursorCol,
                                 text.cell(text.cursorRow, text.cursorCol).fg),
                      640, 400, {0, 80, 2}));
    const Screen& graphics = waits[1].screen;
    ASSERT_EQ(graphics.mode, ScreenMode::Graphics);
    EXPECT_TRUE(shows(waits[1].shot,
                      withCursor(graphics.pixels, graphics.cursorRow, graphics.cursorCol, 15), 640,
                      480, {0, 0, 2}));
}

// The picture the window should hold for a screen at a wait: the rendering, the cursor
// drawn in where a line is read, doubled, text mode between black bands.
::testing::AssertionResult showsScreen(const WindowShot& shot, const Screen& s) {
    std::vector<std::uint8_t> colours = renderPixels(s);
    if (s.cursorVisible) {
        int colour = s.mode == ScreenMode::Text ? s.cell(s.cursorRow, s.cursorCol).fg : s.fg;
        colours = withCursor(std::move(colours), s.cursorRow, s.cursorCol, colour);
    }
    if (s.mode == ScreenMode::Text) return shows(shot, colours, 640, 400, {0, 80, 2});
    return shows(shot, colours, 640, 480, {0, 0, 2});
}

TEST_F(WindowOnDisplay, AWholeDesignShowsAtEveryWaitAndClosingTheWindowBreaks) {
    // What the user does at each wait: Enter at the title, 1 at the menu, 12 V, 5 A and
    // 5 %, then close the window on the results screen.
    auto answer = [this](const char* text) -> std::function<void()> {
        return [this, text] {
            postText(text);
            postKey(SDLK_RETURN);
        };
    };
    std::vector<std::function<void()>> actions = {
        answer(""),  answer("1"), answer("12"),
        answer("5"), answer("5"), [this] { postWindowEvent(SDL_WINDOWEVENT_CLOSE); },
    };
    ScreenServices console(*window_);
    std::vector<AtWait> waits;
    console.setWaitObserver([&](const Screen& screen, WaitKind) {
        if (waits.size() < actions.size()) {
            window_->present(screen);
            waits.push_back({screen, probe().readBack()});
            actions[waits.size() - 1]();
        }
    });
    int status = -1;
    try {
        runProgram(console, DriveC(std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c",
                                   readHostFileNoWait));
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    EXPECT_EQ(status, exitstatus::kBreak);
    ASSERT_EQ(waits.size(), actions.size());
    EXPECT_NE(testing::rowText(waits.front().screen, 25).find("Press <ENTER> to continue."),
              std::string::npos);
    EXPECT_EQ(waits.back().screen.mode, ScreenMode::Graphics);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_TRUE(showsScreen(waits[i].shot, waits[i].screen)) << "at wait " << i + 1;
    }
}

TEST_F(WindowOnDisplay, TypedTextAndEditingKeysArriveInOrder) {
    postText("12");
    postKey(SDLK_BACKSPACE);
    postText("\xC3\xA9\xE2\x82\xAC");  // é types, € has no key on the PC
    postKey(SDLK_c);                   // its text came as text input already
    postKey(SDLK_LEFT);
    postKey(SDLK_KP_ENTER, KMOD_NUM);
    const Key expected[] = {Key::character('1'),         Key::character('2'),
                            Key::of(KeyType::Backspace), Key::character(130),
                            Key::of(KeyType::Left),      Key::of(KeyType::Enter)};
    for (const Key& key : expected) EXPECT_EQ(window_->nextKey(), key);
}

TEST_F(WindowOnDisplay, CtrlCAndCtrlBreakBreak) {
    postKey(SDLK_c, KMOD_LCTRL);
    postKey(SDLK_PAUSE, KMOD_RCTRL);
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Break));
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Break));
}

TEST_F(WindowOnDisplay, ClosingTheWindowBreaksEveryWaitFromThenOn) {
    postWindowEvent(SDL_WINDOWEVENT_CLOSE);
    postText("x");  // too late: the window is gone
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Break));
    // "*Break*", "Hit any key": the program shows it and waits once more, in vain.
    window_->present(titleScreen());
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Break));
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Break));
}

TEST_F(WindowOnDisplay, QuitRequestBreaks) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    post(quit);
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Break));
}

TEST_F(WindowOnDisplay, BellReachesTheAudioLayerOncePerBeep) {
    window_->bell();
    window_->bell();
    EXPECT_EQ(probe().tonesQueued(), 2u);
    // Keys still come while the tone plays.
    postText("5");
    EXPECT_EQ(window_->nextKey(), Key::character('5'));
    window_->bell();
    EXPECT_EQ(probe().tonesQueued(), 3u);
}

TEST_F(WindowOnDisplay, BellWithoutAudioDeviceIsSilentAndHarmless) {
    env_.set("SDL_AUDIODRIVER", "no-such-driver");
    window_->bell();
    window_->bell();
    EXPECT_EQ(probe().tonesQueued(), 0u);
    postKey(SDLK_RETURN);
    EXPECT_EQ(window_->nextKey(), Key::of(KeyType::Enter));
}

struct NoDisplayCase {
    const char* name;
    const char* display;  // nullptr: unset
    const char* driver;
};

class WindowWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(WindowWithoutDisplay, RefusesWithAClearMessage) {
    const auto& c = GetParam();
    ScopedEnv env;
    env.unset("WAYLAND_DISPLAY").set("SDL_AUDIODRIVER", "dummy");
    if (c.display)
        env.set("DISPLAY", c.display);
    else
        env.unset("DISPLAY");
    if (c.driver)
        env.set("SDL_VIDEODRIVER", c.driver);
    else
        env.unset("SDL_VIDEODRIVER");
    try {
        auto frontend = createWindowFrontend();
        FAIL() << "a window opened without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no display available"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "SDL left running";
}

INSTANTIATE_TEST_SUITE_P(WindowFrontend, WindowWithoutDisplay,
                         ::testing::Values(
                             // SDL would quietly fall back to a driver that shows nothing.
                             NoDisplayCase{"NothingSet", nullptr, nullptr},
                             NoDisplayCase{"DisplayUnreachable", ":65000", nullptr},
                             NoDisplayCase{"X11AskedForButNoDisplay", nullptr, "x11"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowFrontend, AnInvisibleDriverNamedOutrightIsUsed) {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "offscreen").set("SDL_AUDIODRIVER", "dummy");
    WindowFrontend window;
    Screen s = graphicsScreen();
    window.present(s);
    EXPECT_TRUE(shows(WindowProbe(window).readBack(), s.pixels, 640, 480, {0, 0, 1}));
}

}  // namespace
}  // namespace trevant

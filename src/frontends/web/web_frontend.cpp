#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <optional>

#include "console/cp437.h"
#include "console/palette.h"
#include "console/render.h"
#include "frontends/web/web_keys.h"
#include "frontends/window/window_picture.h"

// The page script's side of the conversation; page.js defines Module.trevant.
EM_JS(void, jsShowPicture, (const std::uint8_t* rgba, int width, int height), {
    Module.trevant.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, jsTakeKey, (), { return Module.trevant.takeKey(); });
EM_ASYNC_JS(int, jsWaitKey, (), { return await Module.trevant.waitKey(); });
EM_JS(void, jsBell, (), { Module.trevant.bell(); });
EM_JS(void, jsShowEnded, (int status, const char* message),
      { Module.trevant.showEnded(status, UTF8ToString(message)); });
EM_ASYNC_JS(void, jsWaitRestart, (), { await Module.trevant.waitRestart(); });

namespace trevant {

namespace {

// Canvas pixels are R, G, B, A bytes in memory order.
std::vector<std::uint8_t> rgbaOf(const Screen& screen, bool withCursor) {
    std::vector<std::uint8_t> colours = renderPixels(screen);
    if (withCursor) {
        drawTypingCursor(colours, renderWidth(screen.mode), renderHeight(screen.mode), screen);
    }
    std::vector<std::uint8_t> rgba(colours.size() * 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb& c = kPalette[colours[i] & 15];
        rgba[4 * i] = c.r;
        rgba[4 * i + 1] = c.g;
        rgba[4 * i + 2] = c.b;
        rgba[4 * i + 3] = 0xFF;
    }
    return rgba;
}

std::optional<Key> keyOf(int code) {
    if (code < 0) return keyForCode(code);
    if (auto byte = unicodeToCp437(static_cast<char32_t>(code))) return Key::character(*byte);
    return std::nullopt;  // a character the PC keyboard could not have typed
}

}  // namespace

void WebFrontend::present(const Screen& screen) {
    held_ = &screen;
}

void WebFrontend::drawHeldBack() {
    if (held_ == nullptr) return;
    const Screen& screen = *held_;
    held_ = nullptr;
    show(rgbaOf(screen, true));
}

void WebFrontend::showLast(const Screen& screen) {
    held_ = nullptr;
    show(rgbaOf(screen, false));
}

void WebFrontend::show(std::vector<std::uint8_t> rgba) {
    if (rgba == shownRgba_) return;
    shownRgba_ = std::move(rgba);
    const int width = Screen::kWidth;
    const int height = static_cast<int>(shownRgba_.size() / 4 / width);
    jsShowPicture(shownRgba_.data(), width, height);
}

Key WebFrontend::nextKey() {
    for (;;) {
        int code = jsTakeKey();
        if (code == kNoKey) {
            drawHeldBack();
            code = jsWaitKey();
        }
        if (auto key = keyOf(code)) return *key;
    }
}

void WebFrontend::bell() {
    drawHeldBack();  // the bell belongs to the screen as it stands
    jsBell();
}

void WebFrontend::awaitRestart(int status, const std::string& message) {
    jsShowEnded(status, message.c_str());
    jsWaitRestart();
}

}  // namespace trevant

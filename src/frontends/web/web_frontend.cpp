#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <array>
#include <optional>

#include "console/cp437.h"
#include "console/palette.h"
#include "console/render.h"
#include "console/screen_picture.h"
#include "console/snapshot_format.h"
#include "frontends/web/web_keys.h"

// The page script's side of the conversation; page.js defines Module.trevant. The picture
// goes over as a view of the module's memory, which the canvas copies at once.
EM_JS(void, jsShowPicture, (const std::uint32_t* rgba, int width, int height), {
    Module.trevant.showPicture(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                               width, height);
});
EM_JS(void, jsShowText, (const char* text), { Module.trevant.showText(UTF8ToString(text)); });
EM_JS(int, jsTakeKey, (), { return Module.trevant.takeKey(); });
EM_ASYNC_JS(int, jsWaitKey, (), { return await Module.trevant.waitKey(); });
EM_JS(void, jsBell, (), { Module.trevant.bell(); });
EM_JS(void, jsShowEnded, (int status, const char* message),
      { Module.trevant.showEnded(status, UTF8ToString(message)); });
EM_ASYNC_JS(void, jsWaitRestart, (), { await Module.trevant.waitRestart(); });

namespace trevant {

namespace {

// The sixteen canvas pixels, one 32-bit word each on little-endian WebAssembly.
constexpr std::array<std::uint32_t, 16> kCanvasColours = [] {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = packedCanvasRgba(int(i));
    return words;
}();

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
    show(screen, true);
}

void WebFrontend::showLast(const Screen& screen) {
    held_ = nullptr;
    show(screen, false);
}

void WebFrontend::show(const Screen& screen, bool withCursor) {
    // The text as the snapshots hold it, for the page's screen readers.
    std::string text = snapshotText(screen);
    if (text != shownText_) {
        shownText_ = std::move(text);
        jsShowText(shownText_.c_str());
    }
    std::vector<std::uint8_t> colours = renderPixels(screen);
    const int width = renderWidth(screen.mode);
    const int height = renderHeight(screen.mode);
    if (withCursor) drawTypingCursor(colours, width, height, screen);
    if (colours == shownColours_) return;
    shownColours_ = std::move(colours);
    // Kept from one picture to the next: a key's echo costs no new megabyte.
    rgba_.resize(shownColours_.size());
    for (std::size_t i = 0; i < shownColours_.size(); ++i) {
        rgba_[i] = kCanvasColours[shownColours_[i] & 15];
    }
    jsShowPicture(rgba_.data(), width, height);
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

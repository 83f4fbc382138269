#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/frontend.h"

namespace trevant {

// The browser front end: the picture on the page's canvas, keys from the page's keydown
// handler, the bell through Web Audio. The page script (page.js) keeps the key queue and
// the canvas; this side decides what is drawn and when.
class WebFrontend : public Frontend {
public:
    void present(const Screen& screen) override;
    // Takes a key typed ahead at once; otherwise draws what is held back and sleeps on a
    // promise that the next key resolves, so an idle page costs no CPU.
    Key nextKey() override;
    void bell() override;

    // The program has ended: shows `screen` as it was left, without the typing cursor,
    // before the screen goes away. Nothing held back is drawn after it.
    void showLast(const Screen& screen);
    // The page says that the program has ended (with `message`, when there is one) and
    // this waits until the user asks for a new start.
    void awaitRestart(int status, const std::string& message);

private:
    void drawHeldBack();
    void show(const Screen& screen, bool withCursor);

    const Screen* held_ = nullptr;
    std::vector<std::uint8_t> shownColours_;  // the picture on the canvas, colour numbers
    std::vector<std::uint32_t> rgba_;         // the same as the canvas takes it
    std::string shownText_;                   // the screen's text as the page has it
};

}  // namespace trevant

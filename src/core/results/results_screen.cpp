#include "results/results_screen.h"

#include "console/frontend.h"
#include "console/screen_services.h"
#include "results/draw_schematic.h"
#include "results/parts_list.h"

namespace trevant {

namespace {

// Shows nothing and answers the final prompt's wait with Enter.
class EnterOnly : public Frontend {
public:
    void present(const Screen&) override {}
    Key nextKey() override { return Key::of(KeyType::Enter); }
    void bell() override {}
};

}  // namespace

Screen resultsScreen(const RegulatorDesign& design) {
    EnterOnly frontend;
    ScreenServices screen(frontend);
    // The screen is taken where the dialogue's snapshot takes it: as the wait begins.
    Screen atPrompt;
    screen.setWaitObserver([&atPrompt](const Screen& s, WaitKind) { atPrompt = s; });
    drawSchematic(design, screen);
    showPartsList(design, screen);
    return atPrompt;
}

}  // namespace trevant

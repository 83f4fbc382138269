#pragma once

#include <string_view>
#include <vector>

#include "console/screen_services.h"
#include "design/regulator_design.h"
#include "entry/enter_parameters.h"
#include "support/scripted_frontend.h"

namespace trevant::testing {

// One run of the parameter screen on typed keys, keeping the screen as it stood at every
// line read so each step can be looked at afterwards.
struct ParameterSession {
    ParameterSession(double choice, std::string_view typed) : frontend(typed) {
        design.menuChoiceValue = choice;
        screen.setWaitObserver([this](const Screen& s, WaitKind) { waits.push_back(s); });
    }

    void run() { enterParameters(design, screen); }

    ScriptedFrontend frontend;
    ScreenServices screen{frontend};
    RegulatorDesign design;
    std::vector<Screen> waits;
};

}  // namespace trevant::testing

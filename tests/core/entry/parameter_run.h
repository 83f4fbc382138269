#pragma once

#include "design/regulator_design.h"
#include "entry/enter_parameters.h"
#include "support/scripted_run.h"

namespace trevant::testing {

// The parameter screen for menu choice `choice` (1 positive, 2 negative) on the keys of
// `run`; returns the record as the screen leaves it.
inline RegulatorDesign enterParameters(ScriptedRun& run, double choice) {
    RegulatorDesign design;
    design.menuChoiceValue = choice;
    trevant::enterParameters(design, run.console);
    return design;
}

}  // namespace trevant::testing

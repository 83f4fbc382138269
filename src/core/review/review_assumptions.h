#pragma once

#include "design/design_rules.h"

namespace trevant {

// What the review takes for granted about how a design is used; the command line can
// change each.
struct ReviewAssumptions {
    double vinMax = kDefaultHighestInput;  // highest input, V (magnitude for a negative regulator)
    double ambient = 40;                   // degrees C around the regulator
    double tjMax = 150;       // the junction temperature the review holds every transistor to
    double caseToSink = 0.3;  // degrees C per W through the mounting (mica and grease)
};

}  // namespace trevant

#pragma once

#include <string>

#include "design/design_rules.h"

namespace trevant {

// The one record of the design in progress, shared by every screen of a menu cycle.
struct RegulatorDesign {
    std::string menuChoice;
    double menuChoiceValue = 0;
    bool backToMenu = false;  // raised once the user asked for the main menu

    float outputVoltage = 0;
    float maxLoadCurrent = 0;
    float tolerancePercent = 0;

    Polarity polarity = Polarity::None;
    float minInputVoltage = 0;
    float zenerVoltage = 0;

    float r1Target = 0;
    float r2Target = 0;
    float r3Target = 0;
    float r4Target = 0;
    float r5Target = 0;

    float r1Value = 0;
    float r2Value = 0;
    float r3Value = 0;
    float r4Value = 0;
    float r5Value = 0;

    std::string q1PartNumber;
    std::string q2PartNumber;

    // Every number to 0, every text empty: the state at the top of each menu cycle.
    void clear() { *this = RegulatorDesign{}; }
};

}  // namespace trevant

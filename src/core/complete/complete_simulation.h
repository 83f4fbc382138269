#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "complete/complete_design.h"

namespace trevant {

// What ngspice shows of a complete design, voltages signed as the circuit has them,
// currents and powers in magnitudes. Every figure but the load step is where the circuit
// settles 10 ms after its input is switched on with every node at 0 V, so each one also
// shows that it starts up.
struct CompleteSimulation {
    double lowestInput = 0, highestInput = 0;  // magnitudes
    double lowNoLoad = 0, lowFullLoad = 0, highNoLoad = 0, highFullLoad = 0;
    double passPower = 0;         // every pass transistor, highest input, full load
    double passCurrent = 0;       // the most one carries there
    double shortCurrent = 0;      // into a milliohm across the output, highest input
    double shortPower = 0;        // the pass stage's there
    double shortPassCurrent = 0;  // the most one pass transistor carries there
    // A step from 10 % to full load at the highest input, 1 µs long: the output before,
    // its farthest excursion and where it is 5 ms later.
    double stepBefore = 0, stepExcursion = 0, stepAfter = 0;
    // The loop measured by ngspice: the worst corner's phase margin and its name.
    std::optional<double> phaseMargin;
    std::string worstCorner;
};

// The deck for `netlist` (completeNetlist's, IC1 with its dynamics): the operating points,
// the short and the load step, each printed as "name = value".
std::string completeSimulationDeck(std::string_view netlist, const RegulatorDesign& design,
                                   const CompleteDesign& complete);

// The figures from the printed values; a missing one names itself in `missing`.
CompleteSimulation completeSimulation(const std::map<std::string, double>& values,
                                      const RegulatorDesign& design, const CompleteDesign& complete,
                                      std::string& missing);

// The figures as labelled lines, and as text (one a line), JSON and CSV.
std::vector<std::pair<std::string, std::string>> completeSimulationFigures(
    const CompleteSimulation& simulation);
std::string completeSimulationText(const CompleteSimulation& simulation);
std::string completeSimulationJson(const CompleteSimulation& simulation);
std::string completeSimulationCsv(const CompleteSimulation& simulation);

}  // namespace trevant

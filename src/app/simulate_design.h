#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/circuit_options.h"
#include "app/command_result.h"
#include "design/regulator_design.h"
#include "platform/ngspice.h"
#include "review/design_review.h"
#include "review/loop_gain.h"
#include "review/simulation.h"

namespace trevant {

// What a simulation of one design is run with.
struct SimulationRequest {
    float lowestInput = 0, highestInput = 0;  // magnitudes, volts
    CircuitChoices circuit;
    SpiceLimits limits;      // for all its runs together: --sim-timeout, --sim-output-limit
    bool transients = true;  // also the start-up, load and input steps (after the loop)
};

// Where the circuit settles, found with IC1's DC behaviour alone (a loop that rings would
// leave no settled value to read), and the loop at every corner with IC1's dynamics, all
// the runs side by side; with the compensation that fixes the loop where it needs one.
// A run that fails (ngspice missing or failing, or a result it did not give) is the
// failure that says so.
Result<SimulationReport> simulateDesign(const RegulatorDesign& design, const std::string& models,
                                        const SimulationRequest& request);

// The same in two steps, for a caller that runs the decks of several designs side by side:
// the decks, and the report from their runs (in the same order).
struct PreparedSimulation {
    RegulatorDesign design;
    SimulationRequest request;
    std::vector<LoopCorner> corners;
    std::string dynamicNetlist;  // the netlist with IC1's dynamics
    std::vector<std::string> decks;
};
PreparedSimulation prepareSimulation(const RegulatorDesign& design, const std::string& models,
                                     const SimulationRequest& request);
Result<SimulationReport> finishSimulation(const PreparedSimulation& prepared,
                                          std::vector<SpiceRun> runs);

// The netlist's settings for a request: the highest input, C1 and the compensation.
NetlistSettings requestNetlist(const SimulationRequest& request, const std::string& models);

// The lowest input the review judges the design at, which the simulation takes too.
float reviewLowestInput(const RegulatorDesign& design, const ReviewedParts& parts,
                        const ReviewAssumptions& assumptions, float highestInput);

}  // namespace trevant

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/design_request.h"
#include "design/regulator_design.h"
#include "review/simulation.h"

namespace trevant {

// What --netlist, --format spice and --simulate make of a computed design: the netlist
// written to its file, and the answer that stands in for the parts list (the netlist, or
// the simulation's report). `answer` is empty when none of them was asked for.
struct CircuitAnswer {
    int status = 0;       // the command's exit status when not 0
    std::string message;  // why, for standard error
    std::optional<std::string> answer;
    std::optional<SimulationReport> simulation;  // what --simulate found
};

// The netlist alone (as `answer`), for the models in `modelsDir`: what --netlist writes and
// --format spice prints, wherever the simulation cannot run.
CircuitAnswer netlistAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                            const std::filesystem::path& modelsDir);

CircuitAnswer circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                            const std::filesystem::path& executable);

}  // namespace trevant

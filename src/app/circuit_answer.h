#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/command_result.h"
#include "app/design_request.h"
#include "design/regulator_design.h"
#include "review/simulation.h"

namespace trevant {

// What --netlist, --format spice and --simulate make of a computed design: the netlist
// written to its file, and the answer that stands in for the parts list (the netlist, or
// the simulation's report). `answer` is empty when none of them was asked for.
struct CircuitAnswer {
    std::optional<std::string> answer;
    std::optional<SimulationReport> simulation;  // what --simulate found
};

// The simulation judges the lowest input at `lowestInput` (the review's figure); the
// caller formats what it found (`answer` is empty then).
Result<CircuitAnswer> circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                                    const std::filesystem::path& executable, float lowestInput);

// The netlist written to --netlist's file where one was named; the failure that names
// the file when it cannot be written.
std::optional<CommandFailure> writeNetlistFile(const DesignSettings& settings,
                                               const std::string& netlist);

}  // namespace trevant

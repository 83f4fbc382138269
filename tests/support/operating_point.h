#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ngspice.h"

namespace trevant::testing {

// A deck that finds where `netlist` settles, with its .params set to `params`, 10 ms
// after its input is switched on from nothing, and prints probe i there (an ngspice
// expression of node voltages, source currents and device quantities such as
// "@q1[ic]") as "probe_i = value".
std::string operatingPointDeck(std::string_view netlist,
                               const std::vector<std::pair<std::string, double>>& params,
                               const std::vector<std::string>& probes);

// That deck run by ngspice: the value of each probe, keyed by the probe. A probe that
// could not be evaluated is absent; `run` tells what happened.
struct SpiceValues {
    SpiceRun run;
    std::map<std::string, double> values;
};
SpiceValues simulateOperatingPoint(std::string_view netlist,
                                   const std::vector<std::pair<std::string, double>>& params,
                                   const std::vector<std::string>& probes);

}  // namespace trevant::testing

#include "support/operating_point.h"

#include "circuit/spice_number.h"
#include "review/simulation.h"

namespace trevant::testing {

namespace {

// The device quantities ("@q1[ic]") that the probes read: a transient run keeps them
// only when asked to.
std::string deviceVectors(const std::vector<std::string>& probes) {
    std::string vectors;
    for (const std::string& probe : probes) {
        for (std::size_t at = probe.find('@'); at != std::string::npos;
             at = probe.find('@', at + 1)) {
            const std::size_t close = probe.find(']', at);
            if (close == std::string::npos) break;
            vectors += " " + probe.substr(at, close - at + 1);
        }
    }
    return vectors;
}

}  // namespace

std::string operatingPointDeck(std::string_view netlist,
                               const std::vector<std::pair<std::string, double>>& params,
                               const std::vector<std::string>& probes) {
    std::string deck(netlistWithoutAnalysis(netlist));
    deck += ".control\nset numdgt=10\n";
    for (const auto& [name, value] : params)
        deck += "alterparam " + name + "=" + spiceNumber(value) + "\n";
    deck += "reset\nsave all" + deviceVectors(probes) + "\n";
    deck += "tran 50u 10m uic\n";
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const std::string name = "probe_" + std::to_string(i);
        deck += "let series = " + probes[i] + "\nlet " + name +
                " = series[length(series)-1]\nprint " + name + "\n";
    }
    deck += kDeckEnd;
    return deck;
}

SpiceValues simulateOperatingPoint(std::string_view netlist,
                                   const std::vector<std::pair<std::string, double>>& params,
                                   const std::vector<std::string>& probes) {
    SpiceValues result;
    result.run = runNgspice(operatingPointDeck(netlist, params, probes));
    const std::map<std::string, double> printed = spiceValues(result.run.output);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        auto it = printed.find("probe_" + std::to_string(i));
        if (it != printed.end()) result.values[probes[i]] = it->second;
    }
    return result;
}

}  // namespace trevant::testing

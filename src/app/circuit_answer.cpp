#include "app/circuit_answer.h"

#include <cmath>
#include <map>

#include "app/command_io.h"
#include "console/program_exit.h"
#include "platform/atomic_file.h"
#include "platform/model_library.h"
#include "platform/ngspice.h"
#include "review/netlist.h"
#include "review/simulation.h"

namespace trevant {

namespace {

CircuitAnswer failure(int status, std::string message) {
    return {status, std::move(message), std::nullopt, std::nullopt};
}

std::string firstLine(const std::string& text) {
    const std::size_t start = text.find_first_not_of("\r\n");
    if (start == std::string::npos) return "no message";
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// The line of ngspice's standard error that says what went wrong, else its first line.
std::string spiceComplaint(const std::string& errors) {
    for (const char* word : {"Error", "error"}) {
        const std::size_t at = errors.find(word);
        if (at == std::string::npos) continue;
        const std::size_t start = errors.rfind('\n', at);
        return firstLine(errors.substr(start == std::string::npos ? 0 : start + 1));
    }
    return firstLine(errors);
}

std::string report(const SimulationReport& r, DesignFormat format) {
    if (format == DesignFormat::Json) return simulationJson(r);
    if (format == DesignFormat::Csv) return simulationCsv(r);
    return simulationText(r);
}

// The first value ngspice printed that is not a finite number ("nan", "inf"), if any.
std::optional<std::string> nonFinite(const std::map<std::string, double>& values) {
    for (const auto& [name, value] : values) {
        if (!std::isfinite(value)) return name + " = " + std::to_string(value);
    }
    return std::nullopt;
}

CircuitAnswer simulate(const RegulatorDesign& design, const DesignSettings& settings,
                       const std::string& netlist) {
    const SpiceRun run =
        runNgspice(simulationDeck(netlist, design, settings.highestInput), settings.spiceLimits);
    if (run.status == SpiceRun::Status::NotInstalled) {
        return failure(exitstatus::kErrorStop,
                       "--simulate needs the circuit simulator ngspice, which is not on the PATH:"
                       " install the Debian package ngspice (sudo apt-get install ngspice;"
                       " scripts/run.sh installs it)");
    }
    if (!run.failure.empty()) {
        return failure(exitstatus::kErrorStop, "ngspice " + printable(run.failure));
    }
    if (run.status == SpiceRun::Status::Failed) {
        return failure(exitstatus::kErrorStop,
                       "ngspice failed: " + printable(spiceComplaint(run.errors)));
    }
    const std::map<std::string, double> values = spiceValues(run.output);
    if (auto bad = nonFinite(values)) {
        return failure(exitstatus::kErrorStop,
                       "ngspice gave a result that is not a number: " + printable(*bad));
    }
    std::string missing;
    const SimulationReport r = simulationReport(values, design, settings.highestInput, missing);
    if (!missing.empty()) {
        return failure(exitstatus::kErrorStop, "ngspice gave no result for " + missing + ": " +
                                                   printable(spiceComplaint(run.errors)));
    }
    return {0, "", report(r, settings.format), r};
}

}  // namespace

CircuitAnswer circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                            const std::filesystem::path& executable) {
    const bool spice = settings.format == DesignFormat::Spice;
    if (!spice && !settings.netlistFile && !settings.simulate) return {};
    std::string error;
    const std::optional<std::string> models = readModelLibrary(defaultModelsDir(executable), error);
    if (!models) return failure(exitstatus::kErrorStop, error);
    const std::string netlist =
        spiceNetlist(design, {.inputVoltage = settings.highestInput, .models = *models});
    if (settings.netlistFile) {
        try {
            writeFileAtomically(*settings.netlistFile, netlist);
        } catch (const AtomicFileError& e) {
            return failure(exitstatus::kErrorStop, e.what());
        }
    }
    if (settings.simulate) return simulate(design, settings, netlist);
    if (spice) return {0, "", netlist, std::nullopt};
    return {};
}

}  // namespace trevant

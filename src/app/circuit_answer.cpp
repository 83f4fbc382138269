#include "app/circuit_answer.h"

#include "platform/atomic_file.h"
#include "platform/model_library.h"
#include "platform/ngspice.h"
#include "review/netlist.h"
#include "review/simulation.h"

namespace trevant {

namespace {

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

Result<CircuitAnswer> simulate(const RegulatorDesign& design, const DesignSettings& settings,
                               const std::string& models) {
    // Where the circuit settles is found with IC1's DC behaviour alone: a loop that
    // rings would leave no settled value to read.
    const std::string netlist = spiceNetlist(
        design, {.inputVoltage = settings.highestInput, .models = models, .dcOpAmp = true});
    const SpiceRun run = runNgspice(simulationDeck(netlist, design, settings.highestInput));
    if (run.status == SpiceRun::Status::NotInstalled) {
        return failed(
            "--simulate needs the circuit simulator ngspice, which is not on the PATH:"
            " install the Debian package ngspice (sudo apt-get install ngspice;"
            " scripts/run.sh installs it)");
    }
    if (run.status == SpiceRun::Status::Failed) {
        return failed("ngspice failed: " + spiceComplaint(run.errors));
    }
    std::string missing;
    const SimulationReport r =
        simulationReport(spiceValues(run.output), design, settings.highestInput, missing);
    if (!missing.empty()) {
        return failed("ngspice gave no result for " + missing + ": " + spiceComplaint(run.errors));
    }
    return CircuitAnswer{report(r, settings.format), r};
}

}  // namespace

Result<CircuitAnswer> circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                                    const std::filesystem::path& executable) {
    const bool spice = settings.format == DesignFormat::Spice;
    if (!spice && !settings.netlistFile && !settings.simulate) return CircuitAnswer{};
    const Result<CircuitText> circuit = circuitText(design, settings, defaultModelsDir(executable));
    if (!circuit.ok()) return circuit.failure();
    const std::string& netlist = circuit.value().netlist;
    if (settings.netlistFile) {
        try {
            writeFileAtomically(*settings.netlistFile, netlist);
        } catch (const AtomicFileError& e) {
            return failed(e.what());
        }
    }
    if (settings.simulate) return simulate(design, settings, circuit.value().models);
    if (spice) return CircuitAnswer{netlist, std::nullopt};
    return CircuitAnswer{};
}

}  // namespace trevant

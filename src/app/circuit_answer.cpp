#include "app/circuit_answer.h"

#include <cmath>
#include <map>

#include "app/command_io.h"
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

// The first value ngspice printed that is not a finite number ("nan", "inf"), if any.
std::optional<std::string> nonFinite(const std::map<std::string, double>& values) {
    for (const auto& [name, value] : values) {
        if (!std::isfinite(value)) return name + " = " + std::to_string(value);
    }
    return std::nullopt;
}

Result<CircuitAnswer> simulate(const RegulatorDesign& design, const DesignSettings& settings,
                               const std::string& models) {
    // Where the circuit settles is found with IC1's DC behaviour alone: a loop that
    // rings would leave no settled value to read.
    const std::string netlist = spiceNetlist(
        design, {.inputVoltage = settings.highestInput, .models = models, .dcOpAmp = true});
    const SpiceRun run =
        runNgspice(simulationDeck(netlist, design, settings.highestInput), settings.spiceLimits);
    if (run.status == SpiceRun::Status::NotInstalled) {
        return failed(
            "--simulate needs the circuit simulator ngspice, which is not on the PATH:"
            " install the Debian package ngspice (sudo apt-get install ngspice;"
            " scripts/run.sh installs it)");
    }
    if (!run.failure.empty()) return failed("ngspice " + printable(run.failure));
    if (run.status == SpiceRun::Status::Failed) {
        return failed("ngspice failed: " + printable(spiceComplaint(run.errors)));
    }
    const std::map<std::string, double> values = spiceValues(run.output);
    if (auto bad = nonFinite(values)) {
        return failed("ngspice gave a result that is not a number: " + printable(*bad));
    }
    std::string missing;
    const SimulationReport r = simulationReport(values, design, settings.highestInput, missing);
    if (!missing.empty()) {
        return failed("ngspice gave no result for " + missing + ": " +
                      printable(spiceComplaint(run.errors)));
    }
    return CircuitAnswer{report(r, settings.format), r};
}

}  // namespace

Result<CircuitAnswer> circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                                    const std::filesystem::path& executable) {
    const bool spice = settings.format == DesignFormat::Spice;
    if (!spice && !settings.netlistFile && !settings.simulate) return CircuitAnswer{};
    std::string error;
    const std::optional<std::string> models = readModelLibrary(defaultModelsDir(executable), error);
    if (!models) return failed(error);
    const std::string netlist =
        spiceNetlist(design, {.inputVoltage = settings.highestInput, .models = *models});
    if (settings.netlistFile) {
        try {
            writeFileAtomically(*settings.netlistFile, netlist);
        } catch (const AtomicFileError& e) {
            return failed(e.what());
        }
    }
    if (settings.simulate) return simulate(design, settings, *models);
    if (spice) return CircuitAnswer{netlist, std::nullopt};
    return CircuitAnswer{};
}

}  // namespace trevant

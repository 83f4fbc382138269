#include "app/circuit_answer.h"

#include "app/simulate_design.h"
#include "console/program_exit.h"
#include "platform/atomic_file.h"
#include "platform/model_library.h"
#include "review/netlist.h"

namespace trevant {

namespace {

CircuitAnswer failure(int status, std::string message) {
    return {status, std::move(message), std::nullopt, std::nullopt};
}

}  // namespace

CircuitAnswer circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                            const std::filesystem::path& executable, float lowestInput) {
    const bool spice = settings.format == DesignFormat::Spice;
    if (!spice && !settings.netlistFile && !settings.simulate) return {};
    if (settings.highestInput < design.minInputVoltage) {
        return failure(exitstatus::kUsage,
                       "--vin-max must be at least the design's lowest input, " +
                           std::to_string(int(design.minInputVoltage)) + " V");
    }
    std::string error;
    const std::optional<std::string> models = readModelLibrary(defaultModelsDir(executable), error);
    if (!models) return failure(exitstatus::kErrorStop, error);
    const std::string netlist = spiceNetlist(
        design, requestNetlist({lowestInput, settings.highestInput, settings.circuit}, *models));
    if (settings.netlistFile) {
        try {
            writeFileAtomically(*settings.netlistFile, netlist);
        } catch (const AtomicFileError& e) {
            return failure(exitstatus::kErrorStop, e.what());
        }
    }
    if (settings.simulate) {
        SimulationOutcome run =
            simulateDesign(design, *models, {lowestInput, settings.highestInput, settings.circuit});
        if (!run.report) return failure(run.status, run.message);
        return {0, "", std::nullopt, std::move(run.report)};
    }
    if (spice) return {0, "", netlist, std::nullopt};
    return {};
}

}  // namespace trevant

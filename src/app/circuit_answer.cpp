#include "app/circuit_answer.h"

#include "app/simulate_design.h"
#include "platform/atomic_file.h"
#include "platform/model_library.h"
#include "review/netlist.h"

namespace trevant {

std::optional<CommandFailure> writeNetlistFile(const DesignSettings& settings,
                                               const std::string& netlist) {
    if (!settings.netlistFile) return std::nullopt;
    try {
        writeFileAtomically(*settings.netlistFile, netlist);
    } catch (const AtomicFileError& e) {
        return failed(e.what());
    }
    return std::nullopt;
}

Result<CircuitAnswer> circuitAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                                    const std::filesystem::path& executable, float lowestInput) {
    const bool spice = settings.format == DesignFormat::Spice;
    if (!spice && !settings.netlistFile && !settings.simulate) return CircuitAnswer{};
    std::string error;
    const std::optional<std::string> models = readModelLibrary(defaultModelsDir(executable), error);
    if (!models) return failed(error);
    const SimulationRequest request{lowestInput, settings.highestInput, settings.parts,
                                    settings.spiceLimits};
    const std::string netlist = spiceNetlist(design, requestNetlist(request, *models));
    if (auto bad = writeNetlistFile(settings, netlist)) return *bad;
    if (settings.simulate) {
        Result<SimulationReport> run = simulateDesign(design, *models, request);
        if (!run.ok()) return run.failure();
        return CircuitAnswer{std::nullopt, std::move(run.value())};
    }
    if (spice) return CircuitAnswer{netlist, std::nullopt};
    return CircuitAnswer{};
}

}  // namespace trevant

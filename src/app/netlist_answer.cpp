#include "app/circuit_answer.h"
#include "console/program_exit.h"
#include "platform/model_library.h"
#include "review/netlist.h"

namespace trevant {

CircuitAnswer netlistAnswer(const RegulatorDesign& design, const DesignSettings& settings,
                            const std::filesystem::path& modelsDir) {
    if (settings.highestInput < design.minInputVoltage) {
        return {exitstatus::kUsage,
                "--vin-max must be at least the design's lowest input, " +
                    std::to_string(int(design.minInputVoltage)) + " V",
                std::nullopt, std::nullopt};
    }
    std::string error;
    const std::optional<std::string> models = readModelLibrary(modelsDir, error);
    if (!models) return {exitstatus::kErrorStop, error, std::nullopt, std::nullopt};
    return {0, "", spiceNetlist(design, {.inputVoltage = settings.highestInput, .models = *models}),
            std::nullopt};
}

}  // namespace trevant

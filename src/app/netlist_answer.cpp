#include "app/circuit_answer.h"
#include "platform/model_library.h"
#include "review/netlist.h"

namespace trevant {

Result<CircuitText> circuitText(const RegulatorDesign& design, const DesignSettings& settings,
                                const std::filesystem::path& modelsDir) {
    if (settings.highestInput < design.minInputVoltage) {
        return refused("--vin-max must be at least the design's lowest input, " +
                       std::to_string(int(design.minInputVoltage)) + " V");
    }
    std::string error;
    std::optional<std::string> models = readModelLibrary(modelsDir, error);
    if (!models) return failed(error);
    std::string netlist =
        spiceNetlist(design, {.inputVoltage = settings.highestInput, .models = *models});
    return CircuitText{std::move(*models), std::move(netlist)};
}

}  // namespace trevant

#include "review/design_parts.h"

#include <algorithm>

#include "circuit/drawn_circuit.h"
#include "design/compute_components.h"
#include "design/snap_targets.h"

namespace trevant {

namespace {

struct Resistor {
    float value;
    float target;
};

std::optional<Resistor> resistorOf(const RegulatorDesign& d, std::string_view reference) {
    if (reference == "R1") return Resistor{d.r1Value, d.r1Target};
    if (reference == "R2") return Resistor{d.r2Value, d.r2Target};
    if (reference == "R3") return Resistor{d.r3Value, d.r3Target};
    if (reference == "R4") return Resistor{d.r4Value, d.r4Target};
    if (reference == "R5") return Resistor{d.r5Value, d.r5Target};
    return std::nullopt;
}

// The parts list's order; parts it does not show follow in the circuit's order.
constexpr std::string_view kListOrder[] = {"R1", "R2", "R3", "R4", "R5",
                                           "C1", "Q1", "Q2", "D1", "IC1"};

std::size_t listRank(std::string_view reference) {
    return std::find(std::begin(kListOrder), std::end(kListOrder), reference) -
           std::begin(kListOrder);
}

}  // namespace

std::vector<DesignPart> designParts(const RegulatorDesign& design) {
    std::vector<DesignPart> parts;
    const std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return parts;
    for (const Part& p : circuit->parts) {
        DesignPart part{p.reference, p.part, p.description, p.value, {}, {}, {}};
        if (auto resistor = resistorOf(design, p.reference)) {
            part.ohms = resistor->value;
            part.target = resistor->target;
            part.series = p.kind == PartKind::Potentiometer
                              ? kPotFile
                              : resistorFileFor(design.tolerancePercent);
        }
        parts.push_back(std::move(part));
    }
    std::stable_sort(parts.begin(), parts.end(), [](const DesignPart& a, const DesignPart& b) {
        return listRank(a.reference) < listRank(b.reference);
    });
    return parts;
}

}  // namespace trevant

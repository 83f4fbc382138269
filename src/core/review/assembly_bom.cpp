#include "review/assembly_bom.h"

#include <optional>
#include <vector>

#include "circuit/drawn_circuit.h"
#include "review/bill_of_materials.h"
#include "review/circuit_bom.h"
#include "review/design_parts.h"
#include "review/footprints.h"
#include "review/review_text.h"
#include "review/si_text.h"

namespace trevant {

namespace {

// What the part is, as a buyer names it, with what it is bought by.
std::string descriptionOf(const Part& part, const std::optional<Quantity>& bought) {
    const std::string boughtText = bought ? ", " + classText(*bought) : "";
    switch (part.kind) {
        case PartKind::Resistor:
            return "resistor, " + part.rating + boughtText;
        case PartKind::Potentiometer:
            return "trimming potentiometer" + boughtText;
        case PartKind::PolarisedCapacitor:
            return "aluminium electrolytic capacitor" + boughtText;
        case PartKind::Capacitor:
            return "capacitor, " + part.rating;
        case PartKind::Zener:
            return "zener diode" + boughtText;
        case PartKind::Diode:
            return "rectifier diode, " + std::string(packageOf(part.part));
        case PartKind::NpnTransistor:
            return "NPN transistor, " + std::string(packageOf(part.part));
        case PartKind::PnpTransistor:
            return "PNP transistor, " + std::string(packageOf(part.part));
        case PartKind::OpAmp:
            return "op-amp, " + std::string(packageOf(part.part));
    }
    return {};
}

// The value in SI units, as a distributor lists it: "150 kΩ", "100 µF", "6.2 V".
std::string valueOf(const RegulatorDesign& d, const DesignPart& listed, const Part& part) {
    if (listed.ohms) return siText(*listed.ohms, "Ω");
    if (part.kind == PartKind::PolarisedCapacitor) return "100 µF";
    if (part.kind == PartKind::Zener) return siText(d.zenerVoltage, "V");
    return part.value;
}

struct Row {
    std::string designators, value, footprint, mpn, description;
    int quantity = 0;
};

void add(std::vector<Row>& rows, const Part& part, const std::string& value,
         const std::string& description) {
    for (Row& row : rows) {
        if (row.value == value && row.footprint == part.footprint && row.mpn == part.mpn &&
            row.description == description) {
            row.designators += "," + part.reference;
            ++row.quantity;
            return;
        }
    }
    rows.push_back({part.reference, value, part.footprint, part.mpn, description, 1});
}

std::string written(const std::vector<Row>& rows) {
    std::string out = "Designator,Quantity,Value,Footprint,Manufacturer Part Number,Description\n";
    for (const Row& r : rows) {
        out += csvField(r.designators) + "," + std::to_string(r.quantity) + "," +
               csvField(r.value) + "," + csvField(r.footprint) + "," + csvField(r.mpn) + "," +
               csvField(r.description) + "\n";
    }
    return out;
}

}  // namespace

std::string assemblyBillOfMaterials(const RegulatorDesign& design, const DesignReview& review) {
    std::optional<Circuit> circuit = drawnCircuit(design);
    if (!circuit) return {};
    chooseFootprints(*circuit, review);
    std::vector<Row> rows;
    for (const DesignPart& listed : designParts(design)) {
        const Part& part = *findPart(*circuit, listed.reference);
        add(rows, part, valueOf(design, listed, part),
            descriptionOf(part, partClass(review, part.reference)));
    }
    return written(rows);
}

std::string assemblyBillOfMaterials(const Circuit& circuit, const DesignReview& review) {
    std::vector<Row> rows;
    for (const Part& part : circuit.parts) {
        // The parts list's rows rate each part: a resistor's tolerance and power.
        const std::string description =
            part.kind == PartKind::Resistor
                ? part.part + ", " + part.rating
                : descriptionOf(part, partClass(review, part.reference));
        add(rows, part, part.value, description);
    }
    return written(rows);
}

}  // namespace trevant

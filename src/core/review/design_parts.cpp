#include "review/design_parts.h"

#include "console/cp437.h"
#include "design/compute_components.h"
#include "design/snap_targets.h"
#include "results/parts_list_items.h"

namespace trevant {

namespace {

// What each part is and does; the values come from the parts list, so every export shows
// what the results screen shows.
struct PartRole {
    std::string_view reference;
    std::string_view part;
    std::string_view description;
};

constexpr PartRole kRoles[] = {
    {"R1", "resistor", "feeds the zener current of D1"},
    {"R2", "resistor", "output divider, upper leg"},
    {"R3", "resistor", "output divider, lower leg"},
    {"R4", "potentiometer", "output voltage trim, between R2 and R3"},
    {"R5", "resistor", "load of Q2's emitter, from Q1's base to common"},
    {"C1", "capacitor", "output capacitor"},
    {"Q1", "", "pass transistor"},
    {"Q2", "", "driver transistor"},
    {"D1", "zener diode", "voltage reference"},
    {"IC1", "NE531N", "error amplifier (op-amp)"},
};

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

// The fixed resistors are bought by the tolerance of the series they were chosen from.
std::string partOf(const RegulatorDesign& d, const PartRole& role) {
    if (role.reference == "Q1") return d.q1PartNumber;
    if (role.reference == "Q2") return d.q2PartNumber;
    if (role.part != "resistor") return std::string(role.part);
    std::string_view file = resistorFileFor(d.tolerancePercent);
    if (file == kTenPercentFile) return "resistor 10 %";
    if (file == kFivePercentFile) return "resistor 5 %";
    return "resistor 1 %";
}

}  // namespace

std::string shownText(const std::string& cp437) {
    std::size_t first = cp437.find_first_not_of(' ');
    std::size_t last = cp437.find_last_not_of(' ');
    if (first == std::string::npos) return {};
    return cp437ToUtf8(cp437.substr(first, last - first + 1));
}

std::vector<DesignPart> designParts(const RegulatorDesign& design) {
    std::vector<PartsListItem> items = partsListItems(design);
    std::vector<DesignPart> parts;
    for (const PartRole& role : kRoles) {
        DesignPart part{role.reference, partOf(design, role), role.description, {}, {}, {}, {}};
        for (const PartsListItem& item : items) {
            if (item.label == role.reference) part.text = shownText(item.value());
        }
        if (auto resistor = resistorOf(design, role.reference)) {
            part.ohms = resistor->value;
            part.target = resistor->target;
            part.series =
                role.reference == "R4" ? kPotFile : resistorFileFor(design.tolerancePercent);
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace trevant

#include "review/footprints.h"

#include "review/review_text.h"

namespace trevant {

namespace {

struct Package {
    std::string_view partNumber, package;
};

// The packages of the part numbers data/parts rates, as their data sheets give them.
constexpr Package kPackages[] = {
    {"2N3055", "TO-3"},  {"2N3791", "TO-3"},  {"2N3904", "TO-92"},  {"2N3906", "TO-92"},
    {"BD139", "TO-126"}, {"BD140", "TO-126"}, {"TIP41C", "TO-220"}, {"TIP42C", "TO-220"},
    {"NE531N", "DIP-8"}, {"1N4001", "DO-41"},
};

// A footprint of KiCad's standard library (kicad-footprints 6) for each kind of part, by
// package, or by the class it is bought in: the largest class a row serves.
struct FootprintRow {
    std::string_view what;  // a package, or "resistor", "electrolytic", "zener", "trimmer"
    double upTo;            // watts or volts of the class; 0 where no class applies
    std::string_view footprint;
};

constexpr FootprintRow kFootprints[] = {
    {"TO-3", 0, "Package_TO_SOT_THT:TO-3"},
    {"TO-92", 0, "Package_TO_SOT_THT:TO-92_Inline"},
    {"TO-126", 0, "Package_TO_SOT_THT:TO-126-3_Vertical"},
    {"TO-220", 0, "Package_TO_SOT_THT:TO-220-3_Vertical"},
    {"DIP-8", 0, "Package_DIP:DIP-8_W7.62mm"},
    {"DO-41", 0, "Diode_THT:D_DO-41_SOD81_P10.16mm_Horizontal"},
    {"trimmer", 0, "Potentiometer_THT:Potentiometer_Bourns_3296W_Vertical"},
    // Film resistors by power: the DIN body sizes of 1/8, 1/4, 1/2, 1, 2 and 3-5 W parts.
    {"resistor", 0.125, "Resistor_THT:R_Axial_DIN0204_L3.6mm_D1.6mm_P7.62mm_Horizontal"},
    {"resistor", 0.25, "Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal"},
    {"resistor", 0.5, "Resistor_THT:R_Axial_DIN0309_L9.0mm_D3.2mm_P12.70mm_Horizontal"},
    {"resistor", 1, "Resistor_THT:R_Axial_DIN0414_L11.9mm_D4.5mm_P15.24mm_Horizontal"},
    {"resistor", 2, "Resistor_THT:R_Axial_DIN0617_L17.0mm_D6.0mm_P20.32mm_Horizontal"},
    {"resistor", 5, "Resistor_THT:R_Axial_DIN0922_L20.0mm_D9.0mm_P25.40mm_Horizontal"},
    // 100 uF radial electrolytics by voltage class: an assumption from typical series
    // (5 mm across at 16 V, 6.3 mm at 25 V, 8 mm to 50 V, 10 mm to 100 V); check the part.
    {"electrolytic", 16, "Capacitor_THT:CP_Radial_D5.0mm_P2.00mm"},
    {"electrolytic", 25, "Capacitor_THT:CP_Radial_D6.3mm_P2.50mm"},
    {"electrolytic", 50, "Capacitor_THT:CP_Radial_D8.0mm_P3.50mm"},
    {"electrolytic", 100, "Capacitor_THT:CP_Radial_D10.0mm_P5.00mm"},
    // Zeners by power: DO-35 glass (0.5 W), DO-41 (1 W), the 5 W axial body.
    {"zener", 0.5, "Diode_THT:D_DO-35_SOD27_P7.62mm_Horizontal"},
    {"zener", 1, "Diode_THT:D_DO-41_SOD81_P10.16mm_Horizontal"},
    {"zener", 5, "Diode_THT:D_5W_P10.16mm_Horizontal"},
};

std::string byClass(std::string_view what, double value) {
    for (const FootprintRow& row : kFootprints) {
        if (row.what == what && value <= row.upTo + 1e-9) return std::string(row.footprint);
    }
    return {};
}

std::string byName(std::string_view what) {
    for (const FootprintRow& row : kFootprints) {
        if (row.what == what) return std::string(row.footprint);
    }
    return {};
}

}  // namespace

std::string_view packageOf(std::string_view partNumber) {
    for (const Package& p : kPackages) {
        if (p.partNumber == partNumber) return p.package;
    }
    return {};
}

// A part without a class from the review is taken as the common one: a 1/4 W resistor,
// a 0.5 W zener, a 25 V electrolytic (data/parts/classes.txt's defaults).
std::string footprintOf(const Part& part, std::optional<Quantity> boughtClass) {
    switch (part.kind) {
        case PartKind::Resistor:
            return byClass("resistor", boughtClass ? boughtClass->value : 0.25);
        case PartKind::Potentiometer:
            return byName("trimmer");
        case PartKind::PolarisedCapacitor:
            return byClass("electrolytic", boughtClass ? boughtClass->value : 25);
        case PartKind::Zener:
            return byClass("zener", boughtClass ? boughtClass->value : 0.5);
        case PartKind::Capacitor:
            return "Capacitor_THT:C_Rect_L7.2mm_W2.5mm_P5.00mm_FKS2_FKP2_MKS2_MKP2";
        default:
            return byName(packageOf(part.part));
    }
}

void chooseFootprints(Circuit& circuit, const DesignReview& review) {
    for (Part& part : circuit.parts) {
        part.footprint = footprintOf(part, partClass(review, part.reference));
        const bool semiconductor = part.kind == PartKind::NpnTransistor ||
                                   part.kind == PartKind::PnpTransistor ||
                                   part.kind == PartKind::OpAmp || part.kind == PartKind::Diode;
        part.mpn = semiconductor && !packageOf(part.part).empty() ? part.part : "";
    }
}

}  // namespace trevant

#include "design/compute_components.h"

#include <string_view>

#include "design/snap_targets.h"

namespace trevant {

namespace {

// Every formula works on single-precision operands and constants, is evaluated in double
// and rounded to single when stored: the results must match the original bit for bit
// (r5Target of 5699.99951171875 for V = 5 comes from 0.7f and 0.001f).

// The divider current: 100 times the single 4.0E-7, about 40 uA.
float dividerCurrent() {
    return float(100.0f * double(4.0E-7f));
}

// R4's target is R3's: the pot as large as one leg of the divider.
// With R2 = R3 = R and the wiper a fraction x of R4 up from R3, the op-amp holds
//   Vout = Vz (R2 + R3 + R4) / (R3 + x R4),
// which is V = 2 Vz at mid-travel whatever R4 is. Let p = R4 / R, t the resistor tolerance
// (R2 and R3 off in opposite directions) and Vz 5 % off; the ends of travel reach 1.1 V and
// 0.9 V when 0.95 (2 + p) / (1 + t) >= 2.2 and 1.05 (2 + p) / (1 - t + p) <= 1.8, that is
// p >= 2.2 (1 + t) / 0.95 - 2 and p >= 0.4 + 2.4 t: p >= 0.64 at t = 10 %. Rounding R to its
// series can raise it by up to 11 % and a pot may be 20 % low: 0.64 * 1.11 / 0.8 < 1, so
// p = 1 covers them, and the pot search only ever rounds R4 up.
float potentiometerTarget(const RegulatorDesign& design) {
    return design.r3Target;
}

void setTargets(RegulatorDesign& design, float v) {
    design.minInputVoltage = float(double(v) + 3.0f);
    design.zenerVoltage = float(double(v) / 2.0f);
    design.r1Target = float((double(v) - design.zenerVoltage) / 0.05f);
    float id = dividerCurrent();
    design.r2Target = float((double(v) - design.zenerVoltage) / id);
    design.r3Target = float(double(design.zenerVoltage) / id);
    design.r4Target = potentiometerTarget(design);
    design.r5Target = float((double(v) + 0.7f) / 0.001f);
}

void setTransistors(RegulatorDesign& design) {
    const Polarity chosen = polarityOfMenuChoice(design.menuChoiceValue);
    if (chosen != Polarity::None) design.polarity = chosen;
    if (design.polarity == Polarity::Positive) {
        design.q1PartNumber = "2N3055";
        design.q2PartNumber = "2N3904";
    } else if (design.polarity == Polarity::Negative) {
        design.q1PartNumber = "2N3791";
        design.q2PartNumber = "2N3906";
    }
}

}  // namespace

std::string_view resistorFileFor(float tolerancePercent) {
    const float series = resistorTolerancePercent(tolerancePercent);
    if (series == 5) return kFivePercentFile;
    if (series == 10) return kTenPercentFile;
    return kOnePercentFile;  // 1, and every other answer, blank included
}

std::optional<SeriesFileError> computeComponents(RegulatorDesign& design, const DriveC& driveC) {
    if (design.backToMenu) return std::nullopt;
    setTargets(design, designVoltage(design.outputVoltage));
    setTransistors(design);
    if (auto error =
            snapResistorTargets(design, resistorFileFor(design.tolerancePercent), driveC)) {
        return error;
    }
    return snapPotTarget(design, driveC);
}

}  // namespace trevant

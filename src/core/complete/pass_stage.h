#pragma once

#include "complete/complete_design.h"

namespace trevant {

// The temperature rise a transistor's junction may take above the air.
double junctionRise(const TransistorRatings& part, const ReviewAssumptions& assumptions);

// N pass transistors for a current, their emitter resistors sized so that none carries more
// than the allowance above the average at the spread of their base-emitter voltages.
PassStage passStage(int count, double current, double vOut, double vinHigh,
                    const TransistorRatings& pass, const ReviewAssumptions& assumptions);

// The most one of the stage's transistors carries when the stage carries `current`.
double shareOf(const PassStage& stage, double current);

// One point of what the pass stage may be asked to carry: the output's voltage and the
// current, at the highest input.
struct PassPoint {
    double vOut = 0, current = 0;
};

// Whether one transistor of the stage stays within its current, its safe operating area
// and the share of its junction's rise it may spend above the heatsink, at that point.
// `share` is the part of the junction's rise it may spend (kConductionShare when sizing,
// 1 for whether it survives at all on a large enough heatsink).
bool passFits(const PassStage& stage, const PassPoint& point, double vinHigh,
              const TransistorRatings& pass, const ReviewAssumptions& assumptions,
              double share = completeassumption::kConductionShare);

// The heatsink the whole stage needs at that point, degrees C per W (a large figure where
// it dissipates next to nothing).
double passSink(const PassStage& stage, const PassPoint& point, double vinHigh,
                const TransistorRatings& pass, const ReviewAssumptions& assumptions);

// The driver stage that carries `current` and dissipates `power` at worst: the small part
// where it fits in free air, else the medium part, else the large one, each in free air or
// on a heatsink of at least 1 degree C per W.
DriverStage driverStage(double current, double power, const CompleteParts& parts,
                        const ReviewAssumptions& assumptions);

}  // namespace trevant

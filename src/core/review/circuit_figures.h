#pragma once

#include <vector>

#include "design/regulator_design.h"
#include "review/part_ratings.h"
#include "review/review_assumptions.h"

namespace trevant {

// The base-emitter drop the calculation allows for each of Q1 and Q2.
inline constexpr double kBaseEmitterDrop = 0.7;

// The regulator's currents and powers at the highest input and full load, in magnitudes, as
// worked by hand from the chosen values: R1 feeds the zener from the output, the divider
// draws the output over R2 + R4 + R3, and Q1 carries the load and both.
struct CircuitFigures {
    double vOut = 0;  // what the circuit holds: twice the zener voltage
    double vz = 0;
    double iLoad = 0;
    double iR1 = 0;  // also the zener's current
    double iDivider = 0;
    double iQ1 = 0;
    double vceQ1 = 0;
    double pQ1 = 0;
    double q1Gain = 0;  // Q1's lowest gain at iQ1
    double iR5 = 0;
    double iQ2 = 0;  // Q1's base current at that gain, and R5's
    double vceQ2 = 0;
    double pQ2 = 0;
};

CircuitFigures circuitFigures(const RegulatorDesign& design, const TransistorRatings& q1,
                              const ReviewAssumptions& assumptions);

// One way the zener may sit: its voltage at the test current and 25 degrees C, its dynamic
// resistance, its temperature coefficient (a fraction per degree, signed), R1 and the air.
struct ZenerCase {
    double vz25 = 0, rz = 0, tempco = 0, r1 = 0, air = 0;
};

// Where it settles with the output at `output` volts: its voltage, the current R1 feeds it
// and its junction's temperature, its power through its thermal resistance above the air.
struct ZenerPoint {
    double vz = 0, current = 0, junction = 0;
};
ZenerPoint zenerPoint(const ZenerCase& zener, const PartClasses& classes, double output);

// The zener's voltage in the circuit with the output at the design voltage, at the least and
// the most its data sheet and the air allow: its tolerance at the test current; its dynamic
// resistance over the step from the test current to its working current (V - Vz) / R1, held
// anywhere from none to the data sheet's most at the test current (an assumption: the figure
// is a small-signal one, and it falls as the current rises); its temperature coefficient
// over its junction's distance from 25 degrees C, with the air anywhere from 25 degrees C
// (an assumption: a room no colder) to `ambient` and the junction above it by the zener's
// power through its thermal resistance; R1 either way within its tolerance.
struct ZenerRange {
    double low = 0, high = 0;  // V
    double current = 0;        // the most it carries, A
    double hottest = 0;        // its junction at the most, degrees C
};
ZenerRange zenerRange(const RegulatorDesign& design, const PartClasses& classes, double ambient);

// One corner of the tolerances: R2 and R3 each off by the resistor tolerance, R4 by the
// potentiometer's and the zener at either end of its range in the circuit, and the output
// that holds with the wiper at R4's end towards R3, mid-way, and at its end towards R2
// (magnitudes; the highest at R3's end in the positive circuit, at R2's in the negative).
struct ToleranceCorner {
    double r2 = 0, r3 = 0, r4 = 0, vz = 0;
    double atR3End = 0, midWay = 0, atR2End = 0;
};

// The sixteen corners of a computed design, the parts as chosen moved each way, the air at
// most at `ambient`.
std::vector<ToleranceCorner> toleranceCorners(const RegulatorDesign& design,
                                              const PartClasses& classes, double ambient);

// The input the circuit needs at the least: the output, Q2's and Q1's base-emitter drops
// and what IC1's output stops short of its supply (the figure the model shares).
double lowestWorkingInput(const CircuitFigures& figures, const OpAmpRatings& ic1);

// The lowest input the review and the simulation both judge the design at: the parts
// list's Vin, or the lowest working input where that is higher, but never above the
// highest input.
double lowestInput(const RegulatorDesign& design, const CircuitFigures& figures,
                   const OpAmpRatings& ic1, double highestInput);

// Q2's current for a load current: Q1's base current at its lowest gain, and R5's.
double driverCurrent(const CircuitFigures& figures, const TransistorRatings& q1, double iLoad);

}  // namespace trevant

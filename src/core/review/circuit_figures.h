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

// One corner of the tolerances: R2 and R3 each off by the resistor tolerance, R4 by the
// potentiometer's and the zener by its own, and the output that holds with the wiper at
// R4's end towards R3, mid-way, and at its end towards R2 (magnitudes; the highest at R3's
// end in the positive circuit, at R2's in the negative).
struct ToleranceCorner {
    double r2 = 0, r3 = 0, r4 = 0, vz = 0;
    double atR3End = 0, midWay = 0, atR2End = 0;
};

// The sixteen corners of a computed design, the parts as chosen moved each way.
std::vector<ToleranceCorner> toleranceCorners(const RegulatorDesign& design,
                                              const PartClasses& classes);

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

#pragma once

#include <string>
#include <variant>

#include "design/regulator_design.h"
#include "review/part_ratings.h"
#include "review/review_assumptions.h"

namespace trevant {

// Figures the complete design rests on where no data sheet gives one. Each is an
// assumption, and the sizing that rests on it is made over the range given.
namespace completeassumption {
// The limiting transistor's base-emitter voltage where it limits, hot and cold: about
// 0.6 V at 25 degrees C where it starts to conduct, 0.75 V where it sinks all IC1 can
// source, -2 mV per degree.
inline constexpr double kLimiterVbeLow = 0.5;
inline constexpr double kLimiterVbeHigh = 0.8;
// Each stage of the driver chain's base-emitter drop at the current it carries, for the
// lowest input (the review's 0.7 V is a small transistor's at a small current).
inline constexpr double kStageDrop = 0.8;
// How far apart the base-emitter voltages of pass transistors of one type may lie at one
// current, and the most one of them may carry above the average.
inline constexpr double kVbeSpread = 0.15;
inline constexpr double kShareAllowance = 0.25;
// The most IC1 is asked to source into the driver chain, A.
inline constexpr double kOpAmpDrive = 0.005;
// The knee of the current limit lies at least this far above what the pass stage carries.
inline constexpr double kLimitMargin = 1.05;
// The share of the junction's temperature rise a pass transistor may spend between its
// junction and the heatsink: the rest is the heatsink's.
inline constexpr double kConductionShare = 0.5;
inline constexpr int kMostPass = 40;
// The most the sense resistor may drop at full load: more pass transistors before a hotter
// sense resistor and a higher lowest input.
inline constexpr double kMostSenseDrop = 1.0;
// IC1's input resistors: they keep the current into its inputs below a milliampere or so
// when its supply is gone and C1 still holds the output.
inline constexpr double kInputOhms = 10e3;
// The resistor from IC1's output that feeds the limiting transistor's base when the limit
// is plain, ohms.
inline constexpr double kLimiterBaseOhms = 1e3;
// The start-up path delivers at least this share of the load's drive at 0 V out.
inline constexpr double kStartShare = 0.1;
}  // namespace completeassumption

// The parts the complete design chooses among, by their ratings.
struct CompleteParts {
    const TransistorRatings& pass;    // Q1: 2N3055 or 2N3791
    const TransistorRatings& small;   // 2N3904 or 2N3906: limiter, small drivers
    const TransistorRatings& medium;  // BD139 or BD140
    const TransistorRatings& large;   // TIP41C or TIP42C
    const OpAmpRatings& ic1;
    const DiodeRatings& diode;  // 1N4001
    const PartClasses& classes;
    std::string passName, smallName, mediumName, largeName;
};

// The parts of a computed design's complete circuit, or the part number the ratings lack.
std::variant<CompleteParts, std::string> completeParts(const RegulatorDesign& design,
                                                       const PartRatings& ratings);

// One transistor of the driver chain: its part, the current it carries and the power it
// dissipates at the highest input and full load.
enum class DriverSize { Small, Medium, Large };

struct DriverStage {
    std::string part;  // empty: the stage is not fitted
    DriverSize size = DriverSize::Small;
    double current = 0, power = 0;
    double sink = 0;  // the heatsink it needs, degrees C per W; 0 for none
};

// The ratings of a driver of that size.
const TransistorRatings& driverRatings(const CompleteParts& parts, DriverSize size);

struct PassStage {
    int count = 1;
    double emitterOhms = 0;  // each pass transistor's emitter resistor; 0 with one
    double shareHigh = 0;    // the most one carries at full load, at the spread of Vbe
    double emitterPower = 0;
    double sink = 0;   // the heatsink all share, degrees C per W
    double power = 0;  // all of them at the highest input and full load
};

struct CurrentLimit {
    double senseOhms = 0;
    double sensePower = 0;
    bool foldback = false;
    double upperOhms = 0;                // the limiter's base from the sense resistor's far end
    double lowerOhms = 0;                // ... and from its base to common; 0 for a plain limit
    double kneeLow = 0, kneeHigh = 0;    // the limit at the design voltage, over the corners
    double shortLow = 0, shortHigh = 0;  // the current into a short, over the corners
    double shortPower = 0;               // the pass stage's into a short at the highest input
    bool survives = false;  // every point of the limit line within the pass stage's ratings
};

struct Compensation {
    double farads = 0;       // C2, IC1's output to its inverting input
    double wiperFarads = 0;  // C3, the wiper to common (negative circuit); 0 for none
    double phaseMargin = 0;  // the worst corner's, degrees, by the small-signal model
    double crossover = 0;    // Hz, at that corner
    std::string worstCorner;
};

// The drawn design with what its review asks for, each part sized for this design.
struct CompleteDesign {
    bool negative = false;
    double vOut = 0;     // what the circuit holds: twice the zener voltage
    double iTotal = 0;   // the pass stage's current at full load: load, R1 and divider
    double vinHigh = 0;  // the highest input judged: the review's, or the lowest that works
    PassStage pass;
    DriverStage driver;            // Q2
    DriverStage preDriver;         // Q4, between IC1 and Q2 where IC1 cannot drive Q2 alone
    double preDriverLoadOhms = 0;  // R13, Q2's base to its emitter, with a pre-driver
    CurrentLimit limit;
    Compensation compensation;
    double startOhms = 0;  // R10, the input to the driver chain
    double startSink = 0;  // what IC1 sinks through it at the highest input, A
    double c1Volts = 0;    // C1's rating: the output and, if a pass transistor fails short,
                           // the whole input, at the electrolytic's share of its rating
    double lowestInput = 0;
    double highestInput = 0;  // the highest input every part survives, a short included
};

CompleteDesign completeDesign(const RegulatorDesign& design, const CompleteParts& parts,
                              const ReviewAssumptions& assumptions);

// The resistors the complete design adds are bought at 1 %, whatever the series of R1 to
// R5: the current limit's spread is theirs.
inline constexpr double kAddedTolerance = 0.01;

}  // namespace trevant

#pragma once

#include <complex>
#include <string>
#include <vector>

namespace trevant {

// What the small-signal model of the loop assumes where the parts' data sheets are silent;
// each is judged over the range given.
// IC1's figures are the model library's (data/models/README.md): assumptions, judged from a
// third to three times the model's gain-bandwidth and second pole together.
namespace smallsignal {
inline constexpr double kOpAmpGain = 1e5;       // IC1's DC gain
inline constexpr double kOpenBandwidth = 20e6;  // Hz, its compensation pins open
inline constexpr double kOwnCapacitance = 3e-12;
inline constexpr double kSecondPole = 1.5e6;  // Hz
inline constexpr double kScaleLow = 1.0 / 3, kScaleHigh = 3;
// C4 at IC1's compensation pins: IC1 unity-gain stable with C2 around it, its
// gain-bandwidth (0.58 MHz) well below its second pole.
inline constexpr double kPinCompensation = 100e-12;
inline constexpr double kOpAmpOutputOhms = 50;
inline constexpr double kPassFt = 1e6;    // the pass transistors' gain-bandwidth, Hz
inline constexpr double kZenerOhms = 10;  // D1's dynamic resistance at its current
inline constexpr double kC1 = 100e-6, kC1Tolerance = 0.2;
// C1's series resistance, from a low-ESR part to a general-purpose one (the netlist's range).
inline constexpr double kEsrLow = 0.03, kEsrHigh = 1.86;
inline constexpr double kTargetMargin = 65;  // degrees: 60 and a margin for the model
}  // namespace smallsignal

// The loop as the small-signal model sees it at one corner.
struct SmallSignalCorner {
    bool negative = false;
    double beta = 0;        // the wiper's share of the output
    double wiperOhms = 0;   // the divider's resistance seen from the wiper
    double r1 = 0;          // R1
    double inputOhms = 0;   // IC1's input resistor on the side that integrates
    double c2 = 0, c3 = 0;  // C2 (IC1's output to its inverting input), C3 (wiper to common)
    double opAmpScale = 1;  // IC1's gain-bandwidth and second pole as a multiple of the model's
    double outputOhms = 0;  // the follower's, from its emitter resistances and currents
    double driveOhms = 0;   // what the pass stage's base sees, before its gain divides it
    double passGain = 0;
    double load = 0;  // ohms; 0 for no load
    double c1 = 0, esr = 0;
    std::string name;
};

// The loop gain at a frequency, Hz, opened at IC1's output.
std::complex<double> smallSignalGain(const SmallSignalCorner& corner, double hertz);

struct SmallSignalMargin {
    double degrees = 0;  // 180 less the phase where the gain crosses 1, the worst crossing
    double crossover = 0;
};

SmallSignalMargin smallSignalMargin(const SmallSignalCorner& corner);

}  // namespace trevant

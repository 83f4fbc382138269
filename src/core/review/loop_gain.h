#pragma once

#include <complex>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/regulator_design.h"

namespace trevant {

// IC1's figures as data/models/regulator.lib's NE531 has them, for working out what a
// compensation capacitor does to a loop measured without one (a test holds the two
// files to the same figures).
inline constexpr double kOpAmpGain = 1e5;              // DC gain
inline constexpr double kOpAmpOwnCapacitance = 3e-12;  // farads at the dominant-pole node
inline constexpr double kOpAmpOpenBandwidth = 20e6;    // Hz, gain-bandwidth with the pins open
// The range IC1's gain-bandwidth, second pole and slew rate are judged over: no data
// sheet gives them, so every verdict holds from a third to three times the model's.
inline constexpr double kOpAmpScaleLow = 1.0 / 3, kOpAmpScaleHigh = 3;

// Where the loop is measured: one combination of the conditions that move it.
struct LoopCorner {
    float input = 0;  // volts, magnitude
    float load = 0;   // amperes
    float wiper = 0.5f;
    double esr = 0;         // C1's series resistance, ohms
    double opAmpScale = 1;  // IC1's gain-bandwidth as a multiple of the model's
};

// The ranges the corners span.
struct LoopRange {
    float lowestInput = 0, highestInput = 0;  // magnitudes
    double esrLow = 0, esrHigh = 0;
};

// Every corner: no and full load, the lowest and highest input, the wiper at R3's end,
// mid-way and at R2's end, C1's series resistance at both ends, IC1 at a third, one and
// three times its gain-bandwidth.
std::vector<LoopCorner> loopCorners(const RegulatorDesign& design, const LoopRange& range);

// "full load, 22 V in, wiper mid-way, C1 ESR 0.03 Ω, IC1 ×3" (negative inputs signed).
std::string cornerName(const RegulatorDesign& design, const LoopCorner& corner);

// One gain of the loop, T, at a frequency: the loop is stable with margin where |T|
// falls through 1 well before its phase reaches -180 degrees.
struct BodePoint {
    double frequency = 0;  // Hz
    std::complex<double> gain;
};

struct LoopMargins {
    double phaseMargin = 0;  // degrees at the crossover; the least where it crosses more than once
    double crossover = 0;    // Hz, where |T| falls through 1
    std::optional<double> gainMargin;      // dB below 1 where the phase reaches -180; none if never
    std::optional<double> phaseCrossover;  // Hz, where it does
};

// The margins of a loop gain swept upwards in frequency; nothing when |T| never falls
// through 1 in the sweep.
std::optional<LoopMargins> loopMargins(const std::vector<BodePoint>& bode);

// The loop measured at one corner: its gain over frequency and its margins, none where
// |T| never reaches 1 (IC1 held at its limit: the output has dropped out and nothing
// regulates it, so nothing can ring either).
struct CornerLoop {
    LoopCorner corner;
    std::vector<BodePoint> bode;
    std::optional<LoopMargins> margins;
};

// The loop at every corner with one compensation capacitor, and the worst corner (the
// least phase margin of those with one).
struct LoopStability {
    double compensation = 0;  // farads at IC1's compensation pins; 0 as drawn
    std::vector<CornerLoop> corners;
    std::size_t worst = 0;
    const CornerLoop& worstCorner() const { return corners.at(worst); }
};

// The deck that measures the loop of `netlist` at `corners`, opened at VLOOP (IC1's
// output to Q2's base) by two-way injection: a voltage and then a current injected
// there, each an AC run at the corner's operating point, which stays as it is. Corner k
// (from `first`) writes the voltage ratio to loop_K_v.data and the current ratio to
// loop_K_i.data. Each corner's operating point is searched for from near where the
// design regulates.
std::string loopGainDeck(std::string_view netlist, const RegulatorDesign& design,
                         const std::vector<LoopCorner>& corners, std::size_t first,
                         double compensation);

// One complex quantity over frequency as ngspice's wrdata writes it (one line a
// frequency: the frequency, then the real and imaginary parts).
std::vector<BodePoint> readBode(std::string_view data);

// The loop gain from the two ratios, as the deck writes them (one line a frequency:
// the frequency, then the real and imaginary parts): T = (Tv Ti - 1) / (Tv + Ti + 2).
std::vector<BodePoint> combinedLoopGain(std::string_view voltageData, std::string_view currentData);

// The stability from the files of one or more runs of loopGainDeck; a corner whose files
// are missing names itself in `missing`, as does the first when no corner has a margin.
std::optional<LoopStability> loopStability(const std::vector<LoopCorner>& corners,
                                           const std::map<std::string, std::string>& files,
                                           double compensation, std::string& missing);

// The same loop with `compensation` farads added at IC1's compensation pins, worked out
// from a loop measured with `measuredWith`: the capacitor moves only IC1's dominant pole.
std::vector<BodePoint> compensatedLoop(const std::vector<BodePoint>& bode, double opAmpScale,
                                       double measuredWith, double compensation);

// The smallest capacitor of the E6 series, from 10 pF to 10 uF, that gives every corner
// of `stability` at least `margin` degrees of phase margin; nothing if none does.
std::optional<double> compensationFor(const LoopStability& stability, double margin);

}  // namespace trevant

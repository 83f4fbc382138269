#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/regulator_design.h"
#include "review/loop_gain.h"

namespace trevant {

// The transients, one run with IC1's dynamics at a loop corner (its C1 series resistance
// and IC1's range; the highest input, the wiper mid-way): start-up from 0 V with a tenth of
// the full load, the load stepped to the full load in 1 us and back, then the input stepped
// down to the lowest in 1 us. Each event has a window of its own.
inline constexpr double kTransientWindow = 1e-3;  // seconds an event is watched
inline constexpr double kTransientStep = 0.2e-6;  // the longest time step
inline constexpr double kSettleBand = 0.001;      // "settled": within 0.1 % of the end value

// What the output did after one event, in magnitudes: how far it fell below and rose above
// where it stood before (for the start-up: where it ends), when it came back within 0.1 %
// of where it ends for good, and, where it never settles, the peak-to-peak and frequency of
// what it does over the window's last 30 %.
struct TransientEvent {
    std::string name;   // "start-up from 0 V", "load 10 % to 100 %", ...
    double before = 0;  // volts (magnitude) just before the event; the end value for start-up
    double dip = 0, overshoot = 0;  // volts below and above it, both >= 0
    std::optional<double> settle;   // seconds after the event; none when it never settles
    bool oscillates = false;
    double peakToPeak = 0, frequency = 0;  // volts, Hz, where it oscillates
};

struct TransientReport {
    LoopCorner corner;
    std::vector<TransientEvent> events;
    std::vector<std::pair<double, double>> waveform;  // (s, V signed), at most ~2000 points
};

// The deck: `netlist` (with IC1's dynamics) run once from 0 V, writing the output to
// transient.data.
std::string transientDeck(std::string_view netlist, const RegulatorDesign& design,
                          const LoopCorner& corner, float lowestInput, double compensation);

// The report from the deck's file; nothing when it holds too little.
std::optional<TransientReport> readTransients(std::string_view data, const LoopCorner& corner);

}  // namespace trevant

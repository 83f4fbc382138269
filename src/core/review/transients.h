#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/regulator_design.h"
#include "review/loop_gain.h"

namespace trevant {

// The transients at a loop corner (its C1 series resistance and IC1's range; the highest
// input, the wiper mid-way), each event a run of its own from where the circuit settles
// before it, so that no event's figures carry what the one before left ringing: start-up
// from 0 V with a tenth of the full load (the input switched on in 1 us), the load stepped
// to the full load in 1 us, the load stepped back to a tenth, and the input stepped down
// to the lowest in 1 us. Each event is watched for a window of 1 ms, unless a quarter of
// the way in the output oscillates without dying away (its peak-to-peak over the last
// eighth as large as over the one before, and many times the settling band): the
// oscillation is read there and the event stopped.
inline constexpr double kTransientWindow = 1e-3;     // seconds an event is watched
inline constexpr double kTransientStep = 0.2e-6;     // the longest time step
inline constexpr double kSettleBand = 0.001;         // "settled": within 0.1 % of the end value
inline constexpr double kEventLead = 20e-6;          // settled time before each later event
inline constexpr double kOscillationLook = 0.25e-3;  // when an oscillation may stop an event
inline constexpr int kTransientEvents = 4;

// The file event k writes: transient_k.data when watched for the whole window, and
// transient_k_stopped.data when stopped once its oscillation was read.
std::string transientFile(int k, bool stopped);

// What the output did after one event, in magnitudes: how far it fell below and rose above
// where it stood before (for the start-up: where it ends), when it came back within 0.1 %
// of where it ends for good, and, where it never settles, the peak-to-peak and frequency of
// what it does over the last 30 % of what was watched.
struct TransientEvent {
    std::string name;   // "start-up from 0 V", "load 10 % to 100 %", ...
    double before = 0;  // volts (magnitude) just before the event; the end value for start-up
    double dip = 0, overshoot = 0;  // volts below and above it, both >= 0
    std::optional<double> settle;   // seconds after the event; none when it never settles
    bool oscillates = false;
    double peakToPeak = 0, frequency = 0;  // volts, Hz, where it oscillates
    double watched = 0;  // seconds from the event to its run's end: less than the window
                         // where an oscillation stopped it
};

struct TransientReport {
    LoopCorner corner;
    std::vector<TransientEvent> events;
    // The output, event k from k windows on (each from its event, the start-up from 0 V),
    // so that an event stopped early leaves the rest of its window empty: (s, V signed),
    // at most ~2000 points.
    std::vector<std::pair<double, double>> waveform;
};

// The deck: `netlist` (with IC1's dynamics) run once for each event, each writing the
// output to its own file.
std::string transientDeck(std::string_view netlist, const RegulatorDesign& design,
                          const LoopCorner& corner, float lowestInput, double compensation);

// The report from the deck's files, by name; nothing when an event's file is missing or
// holds too little (a run cut short).
std::optional<TransientReport> readTransients(const std::map<std::string, std::string>& files,
                                              const LoopCorner& corner);

}  // namespace trevant

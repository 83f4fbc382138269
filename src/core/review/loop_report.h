#pragma once

#include <string>

#include "design/regulator_design.h"
#include "review/design_review.h"
#include "review/json_writer.h"
#include "review/simulation.h"

namespace trevant {

// The loop's members of the simulation's JSON object, each after a ", ": "loopStability"
// (null when the loop was not measured) with "corners" (how many), "compensation"
// (farads at IC1's compensation pins as simulated), "verdict", "worst" (the corner: its
// "name", "input" signed, "load", "wiper", "esr", "ic1Scale", and "phaseMargin"
// (degrees), "crossover" (Hz), "gainMargin" (dB) and "phaseCrossover" (Hz), the last two
// null where the phase never reaches -180 degrees), "fix" (farads that hold 45 degrees at
// every corner, null where none is needed or none found) and "bode" (the worst corner's
// loop gain: [Hz, dB, degrees] a point); then "review" where one is given.
std::string loopJsonMembers(const RegulatorDesign& design, const SimulationReport& report,
                            const DesignReview* review);

// The "loopStability" object alone (as in loopJsonMembers), for a writer in the middle of
// an object of its own.
void writeLoopStability(JsonWriter& json, const RegulatorDesign& design,
                        const SimulationReport& report);

// The loop's columns of a sweep's row, each after a comma: the phase margin at the worst
// corner, the crossover, the worst corner's name and the compensation that fixes it
// (empty where none is needed); and their headings.
std::string loopColumns(const RegulatorDesign& design, const SimulationReport& report);
inline constexpr std::string_view kLoopColumnHeadings =
    ",phaseMargin,crossover,worstCorner,compensationFix";

// The transients as labelled lines, one an event, and as the "transients" member of the
// simulation's JSON object: "corner" (its "esr" and "ic1Scale"), "events" (each with
// "name", "before", "dip", "overshoot" in volts, "settle" in seconds or null,
// "oscillates", "peakToPeak" and "frequency") and "waveform" ([s, V] a point).
std::vector<std::pair<std::string, std::string>> transientFigures(const SimulationReport& report);
void writeTransients(JsonWriter& json, const SimulationReport& report);

// The loop's rows of the simulation's CSV table.
std::string loopCsvRows(const RegulatorDesign& design, const SimulationReport& report);

// A frequency and a capacitance in the units that suit them: "3.84 MHz", "100 nF".
std::string frequencyText(double hertz);
std::string capacitanceText(double farads);

// The verdict on the loop: unsafe below 0 degrees at the worst corner, a warning below 45.
Severity loopSeverity(const LoopStability& loop);

}  // namespace trevant

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/regulator_design.h"
#include "review/design_review.h"
#include "review/loop_gain.h"
#include "review/transients.h"

namespace trevant {

// What a simulation of the design shows, every voltage signed as the circuit has it. Each
// output is where the circuit settles 10 ms after its input is switched on with every
// node at 0 V, so a circuit that cannot start up from nothing shows it.
struct SimulationReport {
    float lowestInput = 0;  // magnitudes, volts
    float highestInput = 0;
    float fullLoad = 0;    // amperes
    double setOutput = 0;  // what D1 and R2-R4-R3 set with the wiper mid-way
    // The output with the wiper mid-way, at the lowest and highest input, no and full load.
    double lowInputNoLoad = 0, lowInputFullLoad = 0, highInputNoLoad = 0, highInputFullLoad = 0;
    double lineRegulation = 0;  // highest less lowest input, full load
    double loadRegulation = 0;  // full less no load, highest input
    double trimAtR3 = 0;        // the wiper at R4's end towards R3
    double trimAtR2 = 0;        // ... and at its end towards R2
    double q1Dissipation = 0;   // watts, highest input and full load
    // A step from no load to full load at the highest input: the output just before it,
    // its farthest excursion after it, and where it settles.
    double stepBefore = 0, stepExcursion = 0, stepAfter = 0;
    // The loop at every corner, with IC1 and C1 as the netlist has them (IC1's dynamics,
    // C1's series resistance over its range), and the compensation capacitor that would
    // hold 45 degrees at every corner where the loop does not, worked out from it.
    std::optional<LoopStability> loop;
    std::optional<double> loopFix;
    // Start-up, load and input steps with IC1's dynamics, at the worst corner's C1 and IC1.
    std::optional<TransientReport> transients;
};

// The phase margin the loop is held to at its worst corner: below it a warning, below
// zero unsafe (it oscillates). The fix is worked out for a little more, so that the
// capacitor chosen clears the bound with the series step rounding it up.
inline constexpr double kPhaseMarginBound = 45;
inline constexpr double kPhaseMarginAimed = 50;

// The circuit simulator's deck: the netlist with a switched load at the output (off until
// the load-step analysis), and a .control block that runs every analysis of the report
// and prints each result as "name = value".
// The lowest input is the review's (lowestInput in circuit_figures.h), the one figure both
// judge the design at.
std::string simulationDeck(std::string_view netlist, const RegulatorDesign& design,
                           float lowestInput, float highestInput);

// The netlist less its own analysis and its closing .end, so that a deck's own analyses
// can follow; a deck ends with kDeckEnd, since batch mode would go on to the netlist's
// own analyses, of which the deck has none, and end with status 1 for it.
std::string_view netlistWithoutAnalysis(std::string_view netlist);
inline constexpr std::string_view kDeckEnd = "quit 0\n.endc\n.end\n";

// Every "name = value" line of the simulator's output.
std::map<std::string, double> spiceValues(std::string_view output);

// The report from those values; a value the run did not print (an analysis that failed)
// names itself in `missing`.
SimulationReport simulationReport(const std::map<std::string, double>& values,
                                  const RegulatorDesign& design, float lowestInput,
                                  float highestInput, std::string& missing);

// The report's figures as labelled lines, in the order the text form prints them.
std::vector<std::pair<std::string, std::string>> simulationFigures(const SimulationReport& report);

// The loop's figures as labelled lines: its worst corner by name, the margins there and
// the compensation that fixes it; none when the loop was not measured.
std::vector<std::pair<std::string, std::string>> loopFigures(const RegulatorDesign& design,
                                                             const SimulationReport& report);

// The simulation's own findings, joined to the review's and the verdict taken over all:
// "loop-stability" (unsafe where a corner's phase margin is negative, a warning under
// 45 degrees), "simulated-dropout" (the output at the lowest input and full load more
// than 1 % from what the parts set), "simulated-regulation" (line or load regulation
// above 1 % of V) and, where the transients ran, "simulated-transients" (unsafe where the
// output oscillates after any of them).
void joinSimulation(DesignReview& review, const RegulatorDesign& design,
                    const SimulationReport& report);

// The report as text (one figure a line), JSON (one object, with a schema number) or CSV
// (quantity, value, unit). With a review, the text ends with it and the JSON carries it
// as "review".
std::string simulationText(const SimulationReport& report, const RegulatorDesign& design,
                           const DesignReview* review = nullptr);
std::string simulationJson(const SimulationReport& report, const RegulatorDesign& design,
                           const DesignReview* review = nullptr);
std::string simulationCsv(const SimulationReport& report, const RegulatorDesign& design);

}  // namespace trevant

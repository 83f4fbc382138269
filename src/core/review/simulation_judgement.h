#pragma once

#include <vector>

#include "review/html_report.h"
#include "review/simulation.h"

namespace trevant {

// The share of the design voltage each simulated figure is held to: the outputs within 1 %
// of what the parts set, line and load regulation each within 1 % of V, the load step's
// excursion within 5 % and where it settles within 1 %, the set output within 5 % of V
// (what snapping to a series may leave before R4 is trimmed). These are this program's
// own bounds for a bench supply, not data-sheet figures.
inline constexpr double kRegulationShare = 0.01;
inline constexpr double kStepShare = 0.05;
inline constexpr double kSetShare = 0.05;

// The simulation's figures, in the order simulationFigures lists them, each judged: OK
// within its bound, WARNING outside it (the circuit drops out or regulates poorly, R4
// cannot reach V), and Q1's dissipation UNSAFE above `q1Rating`, its power rating with
// the case at 25 °C.
// Where the judged figures stand in that list: the output at the lowest input and full load,
// and line and load regulation (the review's "simulated-dropout" and
// "simulated-regulation" findings judge them too).
inline constexpr std::size_t kLowInputFullLoadFigure = 2;
inline constexpr std::size_t kLineRegulationFigure = 5;
inline constexpr std::size_t kLoadRegulationFigure = 6;

std::vector<ReportFigure> judgedSimulation(const SimulationReport& report, double designVolts,
                                           double q1Rating);

}  // namespace trevant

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
std::vector<ReportFigure> judgedSimulation(const SimulationReport& report, double designVolts,
                                           double q1Rating);

}  // namespace trevant

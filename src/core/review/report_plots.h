#pragma once

#include <vector>

#include "design/regulator_design.h"
#include "review/design_review.h"
#include "review/html_report.h"
#include "review/simulation.h"

namespace trevant {

// The report's plots, each with the limit it is judged against, in magnitudes for either
// polarity:
// - the output against the input: the hand calculation's curve (V, or the input less
//   IC1's swing loss and the two base-emitter drops below the dropout), the dropout and the
//   input range marked, and the simulated outputs where the simulation ran;
// - the output against the load, where the simulation ran, within ±1 % of V;
// - Q1's operating point and the point it takes into a short at the highest input, on its
//   DC safe operating area and the limit a perfect heatsink sets at the ambient;
// - the output at each of the sixteen tolerance corners, the wiper mid-way and its trim
//   range end to end, against V.
std::vector<ReportPlot> reportPlots(const RegulatorDesign& design, const DesignReview& review,
                                    const ReviewedParts& parts, const SimulationReport* simulation);

}  // namespace trevant

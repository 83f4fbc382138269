#pragma once

#include <string>
#include <vector>

#include "review/html_report.h"
#include "review/json_writer.h"
#include "review/monte_carlo.h"

namespace trevant {

// A Monte Carlo run as `trevant design` prints it after the review: what was drawn, then
// the shares within 1, 2 and 5 % of V untrimmed and the share R4 trims to V.
std::string monteCarloText(const MonteCarloResult& result);

// The run as the member "monteCarlo" of the design's JSON: `builds`, `seed`, `volts` (V),
// `within1`, `within2`, `within5` and `trimmable` (percent of the builds), `lowest` and
// `highest` (the untrimmed outputs' extremes, volts, magnitudes).
void writeMonteCarloMember(JsonWriter& json, const MonteCarloResult& result);

// The report's table of the run (a heading and its figure each) and its histogram.
std::vector<ReportRow> monteCarloRows(const MonteCarloResult& result);
ReportPlot monteCarloPlot(const MonteCarloResult& result);

}  // namespace trevant

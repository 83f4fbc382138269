#pragma once

#include <string_view>

#include "design/regulator_design.h"
#include "review/design_review.h"
#include "review/html_report.h"
#include "review/simulation.h"

namespace trevant {

struct MonteCarloResult;

// What the report page is made from: the computed design, its review and the ratings it
// was held to, the results picture, and what the simulation and a Monte Carlo run found
// where they ran.
struct ReportSources {
    const RegulatorDesign& design;
    const DesignReview& review;
    const ReviewedParts& parts;
    std::string_view schematicPng;
    const SimulationReport* simulation = nullptr;
    const MonteCarloResult* monteCarlo = nullptr;
    ReportRun run;
};

// The page's content; `review` points into `sources.review`, which must outlive it.
ReportContent reportContent(const ReportSources& sources);

// "12 V, 2 A positive regulator, 5 % resistors".
std::string reportTitle(const RegulatorDesign& design);

}  // namespace trevant

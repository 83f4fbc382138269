#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_result.h"
#include "app/design_request.h"
#include "complete/complete_design.h"
#include "complete/complete_parts.h"
#include "complete/complete_simulation.h"
#include "review/design_review.h"
#include "review/html_report.h"

namespace trevant {

// A computed design's complete circuit: its sizing, its parts list and its review.
struct CompleteAnswer {
    CompleteDesign complete;
    std::vector<CompleteRow> rows;
    DesignReview review;
};

// Sized and reviewed against the ratings; a part they lack is the message that names it.
Result<CompleteAnswer> completeAnswer(const RegulatorDesign& design,
                                      const ReviewAssumptions& assumptions,
                                      const PartRatings& ratings);

// What --netlist, --format spice and --simulate ask of the complete circuit: the netlist
// written where asked, and the text to print instead of the parts list (the netlist, or
// the simulation's report: the operating points, the short, the load step and the loop
// measured at every corner); nothing to print when neither was asked for.
struct CompleteCircuitAnswer {
    std::optional<std::string> text;
    std::optional<CompleteSimulation> simulation;
};

Result<CompleteCircuitAnswer> completeCircuitAnswer(const RegulatorDesign& design,
                                                    const CompleteAnswer& answer,
                                                    const DesignSettings& settings,
                                                    const std::filesystem::path& executable);

// The report page of the complete circuit: its title, the circuit drawn with each pin's
// net named, its parts list and bill of materials with the classes to buy, its review and
// what the simulation found where it ran.
std::string completeReport(const RegulatorDesign& design, const CompleteAnswer& answer,
                           const PartRatings& ratings,
                           const std::optional<CompleteSimulation>& simulation,
                           const ReportRun& run);

// The JSON form alone: the design, the complete circuit and its review.
std::string completeJson(const RegulatorDesign& design, const CompleteAnswer& answer);

// The answer as `trevant design --circuit complete` prints it in text, JSON or CSV.
std::string completeFormatted(const RegulatorDesign& design, const CompleteAnswer& answer,
                              DesignFormat format);

}  // namespace trevant

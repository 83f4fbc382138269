#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "design/regulator_design.h"
#include "review/design_review.h"
#include "review/html_report.h"

namespace trevant {

// The ratings installed beside the program; a missing or bad ratings file is the message
// that names it.
std::variant<PartRatings, std::string> installedRatings(const char* argv0);

// The review of a computed design against those ratings; a part they lack is the message
// that names it.
std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const PartRatings& ratings);

// The same with the installed ratings, read for this one design.
std::variant<DesignReview, std::string> reviewComputedDesign(const RegulatorDesign& design,
                                                             const ReviewAssumptions& assumptions,
                                                             const char* argv0);

// A design's title: "12 V, 2 A positive regulator, 5 % resistors".
std::string designTitle(const RegulatorDesign& design);

// The report page of a design: its title, the results picture (PNG bytes), the parts list,
// the bill of materials with the classes to buy, the review and what the simulator found.
std::string designReport(const RegulatorDesign& design, const DesignReview& review,
                         std::span<const std::uint8_t> png,
                         const std::vector<ReportFigure>& simulation);

}  // namespace trevant

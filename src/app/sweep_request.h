#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/circuit_options.h"
#include "app/design_request.h"
#include "app/option_table.h"
#include "design/regulator_design.h"
#include "review/review_assumptions.h"

namespace trevant {

enum class SweepFormat { Csv, Json };

// The most designs one sweep computes (the whole grid of whole volts is 90).
inline constexpr std::size_t kMostSweepDesigns = 10000;

// What `trevant sweep` was asked for: the grid of designs, option by option.
struct SweepSettings {
    std::vector<float> volts;       // magnitudes; none given: 5 to 19
    std::vector<float> tolerances;  // none given: 1, 5 and 10
    std::optional<float> amps;      // none given: 1
    std::string ampsText;
    std::optional<Polarity> polarity;  // none given: both
    SweepFormat format = SweepFormat::Csv;
    Circuit circuit = Circuit::Drawn;
    std::optional<std::string> driveCDir;
    bool help = false;
    ReviewAssumptions assumptions;  // what every design's review assumes
    bool simulate = false;          // each design simulated, its findings joined to its review
    CircuitChoices parts;           // C1 and IC1's compensation, for every design simulated
};

std::span<const OptionRow<SweepSettings>> sweepOptions();

// The records of the grid, positive designs first, then by voltage, then by tolerance;
// a negative design's voltage carries its minus, as the parameter screen asks for it. A
// refusal (also of assumptions that do not hold together) is the one line that says why.
Result<std::vector<RegulatorDesign>> sweepRecords(const SweepSettings& settings);

}  // namespace trevant

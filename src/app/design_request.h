#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/circuit_options.h"
#include "app/command_result.h"
#include "app/option_table.h"
#include "design/design_rules.h"
#include "design/regulator_design.h"
#include "platform/ngspice.h"
#include "review/review_assumptions.h"

namespace trevant {

enum class DesignFormat { Text, Json, Csv, Spice, Bom };
// Which circuit a command answers for: the one the results screen draws, or the complete
// one, with what its review asks for added and sized.
enum class Circuit { Drawn, Complete };

// "--circuit drawn|complete" into CIRCUIT.
bool takeCircuit(Circuit& circuit, std::string_view text);

// What `trevant design` was asked for, option by option.
struct DesignSettings {
    std::optional<float> volts;
    char voltsSign = 0;  // '-' or '+' when the voltage was written with a sign
    std::optional<float> amps;
    std::string ampsText;  // as given, for the message when the polarity refuses it
    float tolerance = 1;   // as a blank answer on the parameter screen: the 1 % series
    std::optional<Polarity> polarity;
    DesignFormat format = DesignFormat::Text;
    Circuit circuit = Circuit::Drawn;
    std::optional<std::string> pngFile;
    std::optional<std::string> driveCDir;
    std::optional<std::string> netlistFile;
    bool simulate = false;
    float highestInput =
        kDefaultHighestInput;  // --vin-max, volts, magnitude (also the review's vinMax)
    bool help = false;
    // What the review assumes about the regulator's use (its defaults: 22 V, 40, 150, 0.3).
    ReviewAssumptions assumptions;
    std::optional<std::string> reportFile;
    SpiceLimits spiceLimits;  // --sim-timeout, --sim-output-limit
    CircuitChoices parts;     // C1's series resistance and inductance, IC1's compensation
    std::optional<std::string> svgFile;       // the vector schematic
    std::optional<std::string> kicadFile;     // the KiCad schematic
    std::optional<std::uint64_t> monteCarlo;  // --monte-carlo: how many builds to draw
};

std::span<const OptionRow<DesignSettings>> designOptions();

// The polarity the settings ask for: --polarity, else the sign of --volts. Nothing when
// the two disagree (a minus with positive, a plus with negative).
std::optional<Polarity> polarityOf(const DesignSettings& settings);

// The checks between options, then the design record as the dialogue fills it for the
// same answers: the menu choice for the polarity, the voltage, current and tolerance.
// A refusal is the one line that says why.
Result<RegulatorDesign> designRecord(const DesignSettings& settings);

// The design `trevant design` is asked for by its options, read into `settings`, before
// the calculation.
Result<RegulatorDesign> requestedByOptions(const std::vector<std::string>& args,
                                           DesignSettings& settings);

// The record as the dialogue fills it for these answers: the menu choice for the
// polarity, then the voltage, current and tolerance as typed.
RegulatorDesign requestedDesign(Polarity polarity, float volts, float amps, float tolerance);

}  // namespace trevant

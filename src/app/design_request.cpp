#include "app/design_request.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/command_io.h"
#include "app/plain_number.h"
#include "app/review_options.h"

namespace trevant {

namespace {

bool takeVolts(DesignSettings& s, std::string_view text) {
    auto volts = plainDecimal(text);
    if (!volts || !voltageFits(*volts)) return false;
    s.volts = volts;
    s.voltsSign = text.front() == '-' || text.front() == '+' ? text.front() : 0;
    return true;
}

// The ceiling depends on the polarity, which may come later: checked in designRecord.
bool takeAmps(DesignSettings& s, std::string_view text) {
    s.amps = plainDecimal(text);
    s.ampsText = std::string(text);
    return s.amps && currentFits(*s.amps, Polarity::Positive);
}

bool takeTolerance(DesignSettings& s, std::string_view text) {
    auto percent = plainDecimal(text);
    if (!percent || (*percent != 1 && *percent != 5 && *percent != 10)) return false;
    s.tolerance = *percent;
    return true;
}

bool takePolarity(DesignSettings& s, std::string_view text) {
    s.polarity = polarityOfWord(text);
    return s.polarity.has_value();
}

bool takeFormat(DesignSettings& s, std::string_view text) {
    if (text == "text") {
        s.format = DesignFormat::Text;
    } else if (text == "json") {
        s.format = DesignFormat::Json;
    } else if (text == "csv") {
        s.format = DesignFormat::Csv;
    } else if (text == "spice") {
        s.format = DesignFormat::Spice;
    } else if (text == "bom") {
        s.format = DesignFormat::Bom;
    } else {
        return false;
    }
    return true;
}

bool takeCircuitOption(DesignSettings& s, std::string_view text) {
    return takeCircuit(s.circuit, text);
}

// A file or folder name is never taken from the next option: "--png --format json" has
// far likelier lost its file name than named a file "--format".
bool isName(std::string_view text) {
    return !text.empty() && !text.starts_with("--");
}

bool takePng(DesignSettings& s, std::string_view text) {
    if (!isName(text)) return false;
    s.pngFile = std::string(text);
    return true;
}

bool takeDriveC(DesignSettings& s, std::string_view text) {
    if (!isName(text)) return false;
    s.driveCDir = std::string(text);
    return true;
}

// The review, the netlist and the simulation all take it. Whether it lies above the lowest
// input is checked once the design is computed.
bool takeVinMax(DesignSettings& s, std::string_view text) {
    auto volts = plainDecimalWithin(text, 0, reviewoption::kHighestVinMax);
    if (!volts || *volts <= 0) return false;
    s.highestInput = *volts;
    s.assumptions.vinMax = *volts;
    return true;
}

bool takeReport(DesignSettings& s, std::string_view text) {
    if (!isName(text)) return false;
    s.reportFile = std::string(text);
    return true;
}

// A whole number of builds in plain digits, 1 to a million (a million take about a second).
bool takeMonteCarlo(DesignSettings& s, std::string_view text) {
    if (text.empty() || text.size() > 7 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const std::uint64_t builds = std::stoull(std::string(text));
    if (builds < 1 || builds > 1000000) return false;
    s.monteCarlo = builds;
    return true;
}

bool takeNetlist(DesignSettings& s, std::string_view text) {
    if (!isName(text)) return false;
    s.netlistFile = std::string(text);
    return true;
}

bool takeSvg(DesignSettings& s, std::string_view text) {
    if (!isName(text)) return false;
    s.svgFile = std::string(text);
    return true;
}

bool takeKicad(DesignSettings& s, std::string_view text) {
    if (!isName(text)) return false;
    s.kicadFile = std::string(text);
    return true;
}

bool takeSimulate(DesignSettings& s, std::string_view) {
    s.simulate = true;
    return true;
}

bool takeSimTimeout(DesignSettings& s, std::string_view text) {
    auto seconds = plainDecimalWithin(text, 0, 24 * 3600);
    if (!seconds || *seconds <= 0) return false;
    s.spiceLimits.time = std::chrono::milliseconds(
        std::max<long long>(1, std::llround(static_cast<double>(*seconds) * 1000)));
    return true;
}

bool takeSimOutputLimit(DesignSettings& s, std::string_view text) {
    auto bytes = plainDecimalWithin(text, 1, 1 << 30);
    if (!bytes || std::nearbyint(*bytes) != *bytes) return false;
    s.spiceLimits.outputBytes = static_cast<std::size_t>(*bytes);
    return true;
}

bool takeHelp(DesignSettings& s, std::string_view) {
    s.help = true;
    return true;
}

constexpr OptionRow<DesignSettings> kDesignOptions[] = {
    {"--volts",
     "V",
     "the output voltage, 5 to 19 volts; a minus sign makes it a\nnegative regulator",
     "a voltage of 5 to 19 or -5 to -19, in plain decimal",
     takeVolts,
     {},
     {},
     true},
    {"--amps",
     "A",
     "the highest load current: at most 15 A positive, 10 A negative",
     "a current above 0 and at most 15 (10 for a negative regulator), in plain decimal",
     takeAmps,
     {},
     {},
     true},
    {"--tolerance", "T", "the resistor tolerance in percent: 1 (the default), 5 or 10",
     "1, 5 or 10", takeTolerance},
    {"--polarity", "P", "positive or negative (default: the sign of --volts)",
     "positive or negative", takePolarity},
    {"--format", "F",
     "text (the parts list, the default), json (the whole design),\ncsv (a bill of materials), "
     "spice (the netlist) or bom (a bill of\nmaterials for assembly: designators, quantity, "
     "value,\nfootprint, part number); with --simulate: text, json or csv",
     "text, json, csv, spice or bom", takeFormat},
    {"--circuit", "C",
     "drawn (as the results screen draws it, the default) or complete\n(with the current "
     "limit, driver, pass stage, protection and\ncompensation its review asks for, each sized)",
     "drawn or complete", takeCircuitOption},
    {"--png", "FILE", "also write the results screen as a 640x480 PNG to FILE", "a file name",
     takePng},
    {"--svg", "FILE", "also write the schematic as a vector drawing (SVG, an A4 sheet)\nto FILE",
     "a file name", takeSvg},
    {"--kicad", "FILE", "also write the schematic as a KiCad 6 schematic (.kicad_sch)\nto FILE",
     "a file name", takeKicad},
    {"--drive-c", "DIR",
     "the folder that stands for drive C: (default: the drive-c\nfolder installed with the "
     "program)",
     "a folder", takeDriveC},
    {"--netlist", "FILE", "also write the circuit as a SPICE netlist to FILE", "a file name",
     takeNetlist},
    {"--simulate", "",
     "simulate the circuit with ngspice and report its outputs,\nregulation, trim range, "
     "Q1's dissipation and the loop's\nstability at every corner instead, then the review",
     "", takeSimulate},
    {"--sim-timeout", "S",
     "the longest ngspice may run, seconds (default 120: several times\nthe longest simulation "
     "of any design)",
     "a time above 0 and at most 86400 seconds, in plain decimal", takeSimTimeout},
    {"--sim-output-limit", "BYTES",
     "the most ngspice may print before it is stopped (default\n16777216)",
     "a whole number of bytes, 1 to 1073741824", takeSimOutputLimit},
    {"--c1-esr", "R", circuitoption::kEsrHelp, circuitoption::kEsrAccepts,
     circuitoption::takeEsr<DesignSettings>},
    {"--c1-esl", "NH", circuitoption::kEslHelp, circuitoption::kEslAccepts,
     circuitoption::takeEsl<DesignSettings>},
    {"--compensation", "NF", circuitoption::kCompensationHelp, circuitoption::kCompensationAccepts,
     circuitoption::takeCompensation<DesignSettings>},
    {"--vin-max", "V",
     "the highest input voltage (magnitude) the regulator will see:\nthe review's, the "
     "netlist's and the simulation's (default: 22)",
     reviewoption::kVinMaxAccepts, takeVinMax},
    {"--ambient", "C", reviewoption::kAmbientHelp, reviewoption::kAmbientAccepts,
     reviewoption::takeAmbient<DesignSettings>},
    {"--tj-max", "C", reviewoption::kTjMaxHelp, reviewoption::kTjMaxAccepts,
     reviewoption::takeTjMax<DesignSettings>},
    {"--case-to-sink", "C/W", reviewoption::kCaseToSinkHelp, reviewoption::kCaseToSinkAccepts,
     reviewoption::takeCaseToSink<DesignSettings>},
    {"--report", "FILE",
     "also write the design and its review as one HTML page to FILE,\nto read or print "
     "(with what the simulation found, given --simulate)",
     "a file name", takeReport},
    {"--monte-carlo", "N",
     "also draw N builds, every part inside its tolerance, and give the\nshare whose output lies "
     "within 1, 2 and 5 % of V untrimmed and the\nshare R4 trims to V (in text, json and the "
     "report)",
     "a whole number of builds, 1 to 1000000", takeMonteCarlo},
    {"--help", "", "show this help and exit", "", takeHelp},
};

}  // namespace

std::span<const OptionRow<DesignSettings>> designOptions() {
    return kDesignOptions;
}

bool takeCircuit(Circuit& circuit, std::string_view text) {
    if (text == "drawn") {
        circuit = Circuit::Drawn;
    } else if (text == "complete") {
        circuit = Circuit::Complete;
    } else {
        return false;
    }
    return true;
}

std::optional<Polarity> polarityOf(const DesignSettings& s) {
    const Polarity bySign = s.voltsSign == '-' ? Polarity::Negative : Polarity::Positive;
    if (!s.polarity) return bySign;
    if (s.voltsSign != 0 && bySign != *s.polarity) return std::nullopt;
    return s.polarity;
}

Result<RegulatorDesign> designRecord(const DesignSettings& s) {
    if (!s.volts) {
        return refused("--volts is needed: a voltage of 5 to 19 or -5 to -19");
    }
    if (!s.amps) {
        return refused(
            "--amps is needed: a current above 0 and at most 15 (10 for a negative regulator)");
    }
    std::optional<Polarity> polarity = polarityOf(s);
    if (!polarity) {
        return refused("--polarity " + std::string(polarityWord(*s.polarity)) +
                       " contradicts the sign of --volts");
    }
    if (auto clash = oneFileTwice({{"--png", s.pngFile},
                                   {"--report", s.reportFile},
                                   {"--netlist", s.netlistFile},
                                   {"--svg", s.svgFile},
                                   {"--kicad", s.kicadFile}})) {
        return refused(*clash);
    }
    if (s.simulate && s.format == DesignFormat::Spice) {
        return refused(
            "--simulate reports in text, json or csv, not spice (--netlist writes the netlist)");
    }
    if (s.simulate && s.format == DesignFormat::Bom) {
        return refused("--simulate reports in text, json or csv, not bom");
    }
    if (s.monteCarlo && !s.reportFile &&
        (s.format == DesignFormat::Csv || s.format == DesignFormat::Spice ||
         s.format == DesignFormat::Bom || (s.simulate && s.format != DesignFormat::Text))) {
        return refused(
            "--monte-carlo shows in --format text or json, or in --report; not in csv, "
            "spice, bom or the simulation's json");
    }
    if (!currentFits(*s.amps, *polarity)) {
        return refused(
            "--amps accepts a current above 0 and at most 10 for a negative regulator, not \"" +
            s.ampsText + "\"");
    }
    return requestedDesign(*polarity, *s.volts, *s.amps, s.tolerance);
}

RegulatorDesign requestedDesign(Polarity polarity, float volts, float amps, float tolerance) {
    const bool negative = polarity == Polarity::Negative;
    RegulatorDesign design;
    design.menuChoice = std::string(1, negative ? '2' : '1');
    design.menuChoiceValue = negative ? 2 : 1;
    design.outputVoltage = volts;
    design.maxLoadCurrent = amps;
    design.tolerancePercent = tolerance;
    return design;
}

Result<RegulatorDesign> requestedByOptions(const std::vector<std::string>& args,
                                           DesignSettings& settings) {
    if (auto bad = readOptions(designOptions(), args, settings)) return refused(*bad);
    Result<RegulatorDesign> design = designRecord(settings);
    if (!design.ok()) return design;
    if (auto bad = assumptionsRefusal(settings.assumptions)) return refused(*bad);
    return design;
}

}  // namespace trevant

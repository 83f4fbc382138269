#include "app/sweep_request.h"

#include <cmath>

#include "app/plain_number.h"
#include "app/review_options.h"

namespace trevant {

namespace {

std::vector<std::string_view> listItems(std::string_view text) {
    std::vector<std::string_view> items;
    for (auto comma = text.find(',');; comma = text.find(',')) {
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return items;
}

bool isWhole(float v) {
    return std::nearbyint(v) == v;
}

// "12", or "A..B" of whole volts, both ends included. Past the most designs a sweep takes
// no more are kept: one more than that is enough for sweepRecords to refuse the grid.
bool takeVoltageItem(std::vector<float>& into, std::string_view item) {
    if (into.size() > kMostSweepDesigns) into.resize(kMostSweepDesigns + 1);
    auto dots = item.find("..");
    if (dots == std::string_view::npos) {
        auto v = plainDecimal(item);
        if (!v || !voltageFits(*v) || item.front() == '-') return false;
        into.push_back(*v);
        return true;
    }
    auto from = plainDecimal(item.substr(0, dots));
    auto to = plainDecimal(item.substr(dots + 2));
    if (!from || !to || !isWhole(*from) || !isWhole(*to) || *from < kLowestOutputVolts ||
        *to > kHighestOutputVolts || *from > *to) {
        return false;
    }
    for (float v = *from; v <= *to; ++v) into.push_back(v);
    return true;
}

bool takeVolts(SweepSettings& s, std::string_view text) {
    for (std::string_view item : listItems(text)) {
        if (!takeVoltageItem(s.volts, item)) return false;
    }
    return true;
}

bool takeTolerances(SweepSettings& s, std::string_view text) {
    for (std::string_view item : listItems(text)) {
        auto percent = plainDecimal(item);
        if (!percent || (*percent != 1 && *percent != 5 && *percent != 10)) return false;
        if (s.tolerances.size() <= kMostSweepDesigns) s.tolerances.push_back(*percent);
    }
    return true;
}

bool takeAmps(SweepSettings& s, std::string_view text) {
    s.amps = plainDecimal(text);
    s.ampsText = std::string(text);
    return s.amps && currentFits(*s.amps, Polarity::Positive);
}

bool takePolarity(SweepSettings& s, std::string_view text) {
    s.polarity = polarityOfWord(text);
    return s.polarity.has_value();
}

bool takeFormat(SweepSettings& s, std::string_view text) {
    if (text == "csv") {
        s.format = SweepFormat::Csv;
    } else if (text == "json") {
        s.format = SweepFormat::Json;
    } else {
        return false;
    }
    return true;
}

// Never the next option: "--drive-c --format json" has lost its folder.
bool takeDriveC(SweepSettings& s, std::string_view text) {
    if (text.empty() || text.starts_with("--")) return false;
    s.driveCDir = std::string(text);
    return true;
}

bool takeVinMax(SweepSettings& s, std::string_view text) {
    auto volts = plainDecimalWithin(text, 0, reviewoption::kHighestVinMax);
    if (!volts || *volts <= 0) return false;
    s.assumptions.vinMax = *volts;
    return true;
}

bool takeSimulate(SweepSettings& s, std::string_view) {
    s.simulate = true;
    return true;
}

bool takeHelp(SweepSettings& s, std::string_view) {
    s.help = true;
    return true;
}

bool takeSweepCircuit(SweepSettings& s, std::string_view text) {
    return takeCircuit(s.circuit, text);
}

constexpr OptionRow<SweepSettings> kSweepOptions[] = {
    {"--volts", "LIST",
     "output voltages, 5 to 19: a list (5,12,15) or a range of whole\nvolts (5..19, the "
     "default), or both (5..9,12)",
     "voltages of 5 to 19 as a list (5,12,15) or a range of whole volts (5..19)", takeVolts},
    {"--amps", "A",
     "the highest load current of every design (default 1): at most\n15 A, "
     "10 A where negative designs are swept",
     "a current above 0 and at most 15, in plain decimal", takeAmps},
    {"--tolerance", "LIST", "resistor tolerances in percent (default 1,5,10)",
     "a list of 1, 5 and 10", takeTolerances},
    {"--polarity", "P", "positive or negative only (default: both)", "positive or negative",
     takePolarity},
    {"--format", "F",
     "csv (one row a design, the default) or json (an array of the\n"
     "objects `trevant design --format json` prints, one a line)",
     "csv or json", takeFormat},
    {"--circuit", "C", "drawn (the default) or complete: which circuit every design is",
     "drawn or complete", takeSweepCircuit},
    {"--drive-c", "DIR", "the folder that stands for drive C:", "a folder", takeDriveC},
    {"--vin-max", "V",
     "the highest input voltage (magnitude) every design's review\nassumes (default: 22)",
     reviewoption::kVinMaxAccepts, takeVinMax},
    {"--ambient", "C", reviewoption::kAmbientHelp, reviewoption::kAmbientAccepts,
     reviewoption::takeAmbient<SweepSettings>},
    {"--tj-max", "C", reviewoption::kTjMaxHelp, reviewoption::kTjMaxAccepts,
     reviewoption::takeTjMax<SweepSettings>},
    {"--case-to-sink", "C/W", reviewoption::kCaseToSinkHelp, reviewoption::kCaseToSinkAccepts,
     reviewoption::takeCaseToSink<SweepSettings>},
    {"--simulate", "",
     "simulate every design with ngspice: its loop's stability at every\ncorner joins its "
     "review, and four columns give the phase margin,\nthe crossover, the worst corner and "
     "the compensation that fixes it",
     "", takeSimulate},
    {"--c1-esr", "R", circuitoption::kEsrHelp, circuitoption::kEsrAccepts,
     circuitoption::takeEsr<SweepSettings>},
    {"--c1-esl", "NH", circuitoption::kEslHelp, circuitoption::kEslAccepts,
     circuitoption::takeEsl<SweepSettings>},
    {"--compensation", "NF", circuitoption::kCompensationHelp, circuitoption::kCompensationAccepts,
     circuitoption::takeCompensation<SweepSettings>},
    {"--help", "", "show this help and exit", "", takeHelp},
};

}  // namespace

std::span<const OptionRow<SweepSettings>> sweepOptions() {
    return kSweepOptions;
}

namespace {

// Why the grid cannot be swept as asked, or nothing.
std::optional<std::string> gridRefusal(const SweepSettings& s,
                                       const std::vector<Polarity>& polarities) {
    if (auto refused = assumptionsRefusal(s.assumptions)) return refused;
    for (Polarity p : polarities) {
        if (!currentFits(s.amps.value_or(1.0f), p)) {
            return "--amps accepts a current above 0 and at most 10 where negative designs "
                   "are swept, not \"" +
                   s.ampsText + "\"";
        }
    }
    const std::size_t volts = s.volts.empty() ? 15 : s.volts.size();
    const std::size_t tolerances = s.tolerances.empty() ? 3 : s.tolerances.size();
    const std::size_t count = polarities.size() * volts * tolerances;
    if (count > kMostSweepDesigns) {
        return "the grid holds more than the " + std::to_string(kMostSweepDesigns) +
               " designs a sweep computes: sweep it in parts";
    }
    return std::nullopt;
}

}  // namespace

Result<std::vector<RegulatorDesign>> sweepRecords(const SweepSettings& s) {
    const float amps = s.amps.value_or(1.0f);
    std::vector<Polarity> polarities = {Polarity::Positive, Polarity::Negative};
    if (s.polarity) polarities = {*s.polarity};
    if (auto bad = gridRefusal(s, polarities)) return refused(*bad);
    std::vector<float> volts = s.volts;
    if (volts.empty()) {
        for (float v = kLowestOutputVolts; v <= kHighestOutputVolts; ++v) volts.push_back(v);
    }
    std::vector<float> tolerances = s.tolerances;
    if (tolerances.empty()) tolerances = {1, 5, 10};
    std::vector<RegulatorDesign> designs;
    for (Polarity p : polarities) {
        const bool negative = p == Polarity::Negative;
        for (float v : volts) {
            for (float t : tolerances) {
                designs.push_back(requestedDesign(p, negative ? -v : v, amps, t));
            }
        }
    }
    return designs;
}

}  // namespace trevant

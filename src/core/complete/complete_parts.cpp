#include "complete/complete_parts.h"

#include <algorithm>
#include <cstdio>

#include "complete/complete_circuit.h"
#include "complete/current_limit.h"
#include "complete/small_signal.h"
#include "console/decimal_text.h"
#include "design/compute_components.h"
#include "design/snap_targets.h"
#include "review/circuit_figures.h"
#include "review/design_parts.h"
#include "review/review_text.h"

namespace trevant {

namespace {

std::string withPrefix(double value, const char* unit) {
    static constexpr struct {
        double scale;
        const char* prefix;
    } kPrefixes[] = {{1e6, "M"},  {1e3, "k"},  {1, ""},     {1e-3, "m"},
                     {1e-6, "µ"}, {1e-9, "n"}, {1e-12, "p"}};
    for (const auto& p : kPrefixes) {
        if (value >= p.scale * 0.9999 || p.scale == 1e-12) {
            return generalText(value / p.scale, 3) + " " + p.prefix + unit;
        }
    }
    return {};
}

std::string wattsClass(const PartClasses& classes, double watts) {
    const auto rating = resistorClass(classes, watts);
    return rating ? classText({*rating, "W"}) : "over " + classText({watts, "W"});
}

std::string drawnResistorPart(const RegulatorDesign& d) {
    const std::string_view file = resistorFileFor(d.tolerancePercent);
    return file == kTenPercentFile    ? "resistor 10 %"
           : file == kFivePercentFile ? "resistor 5 %"
                                      : "resistor 1 %";
}

// R1 to R5, D1 and IC1 as the drawn design's parts list has them, with the class to buy.
void drawnRows(const RegulatorDesign& d, const CompleteDesign& c, const PartClasses& k,
               std::vector<CompleteRow>& out) {
    for (const DesignPart& part : designParts(d)) {
        const std::string ref(part.reference);
        if (ref == "C1" || ref.starts_with("Q")) continue;
        CompleteRow row{ref, 1, part.text, "", part.part, std::string(part.description)};
        if (part.ohms && ref != "R4") row.part = drawnResistorPart(d);
        if (part.ohms) row.rating = wattsClass(k, resistorPower(d, c, ref));
        if (ref == "D1") {
            const double watts = c.vOut / 2 * (d.r1Value > 0 ? c.vOut / 2 / d.r1Value : 0);
            for (double rating : k.zenerWatts) {
                if (row.rating.empty() && watts <= rating * k.zenerDerating * (1 + 1e-9))
                    row.rating = classText({rating, "W"});
            }
        }
        out.push_back(std::move(row));
    }
}

std::string range(const std::string& first, const std::string& last, int count) {
    return count == 1 ? first : first + "-" + last;
}

void semiconductorRows(const RegulatorDesign& d, const CompleteDesign& c,
                       std::vector<CompleteRow>& out) {
    const int n = c.pass.count;
    out.push_back({range(passReference(c, 0), passReference(c, n - 1), n), n, d.q1PartNumber, "",
                   "power transistor, TO-3",
                   n == 1 ? "pass transistor" : "pass transistors in parallel, on one heatsink"});
    out.push_back({"Q2", 1, c.driver.part, "", "transistor", "driver of the pass stage"});
    out.push_back({"Q3", 1, c.negative ? "2N3906" : "2N3904", "", "transistor",
                   "current limiter: turns the drive off as R7's drop rises"});
    if (!c.preDriver.part.empty()) {
        out.push_back({"Q4", 1, c.preDriver.part, "", "transistor", "pre-driver, from IC1 to Q2"});
    }
    out.push_back(
        {"D2", 1, "1N4001", "", "rectifier", "output to input: C1 discharges into the input"});
    out.push_back({"D3", 1, "1N4001", "", "rectifier",
                   "output to the driver chain: no base-emitter junction reverse-biased"});
}

void capacitorRows(const CompleteDesign& c, std::vector<CompleteRow>& out) {
    const std::string polarity = c.negative ? "+ to common, - to Out" : "+ to Out, - to common";
    out.push_back({"C1", 1, "100 µF", classText({c.c1Volts, "V"}), "aluminium electrolytic",
                   "output capacitor, " + polarity});
    const std::string film = c.vinHigh <= 50 ? "63 V" : "100 V";
    out.push_back({"C2", 1, faradsText(c.compensation.farads), film, "film capacitor",
                   "compensation, IC1's output to its inverting input"});
    if (c.compensation.wiperFarads > 0) {
        out.push_back({"C3", 1, faradsText(c.compensation.wiperFarads), film, "film capacitor",
                       "compensation, R4's wiper to common"});
    }
    out.push_back({"C4", 1, faradsText(smallsignal::kPinCompensation), film, "ceramic capacitor",
                   "IC1's own compensation, at its compensation pins"});
}

void addedResistorRows(const RegulatorDesign& d, const CompleteDesign& c, const PartClasses& k,
                       std::vector<CompleteRow>& out) {
    const auto row = [&](std::string ref, int count, double ohms, std::string what) {
        const std::string key = count > 1 ? ref.substr(0, 2) : ref;
        const std::string power = wattsClass(k, resistorPower(d, c, key));
        out.push_back(
            {std::move(ref), count, ohmsText(ohms), power, "resistor 1 %", std::move(what)});
    };
    const int n = c.pass.count;
    if (n > 1) {
        row(range("R6" + passNumber(0), "R6" + passNumber(n - 1), n), n, c.pass.emitterOhms,
            "emitter resistors: the pass transistors share the current");
    }
    row("R7", 1, c.limit.senseOhms, "current sense, the pass stage to Out");
    row("R8", 1, c.limit.upperOhms,
        c.limit.foldback ? "foldback divider, R7's far end to Q3's base" : "Q3's base resistor");
    if (c.limit.foldback) row("R9", 1, c.limit.lowerOhms, "foldback divider, Q3's base to common");
    row("R10", 1, c.startOhms, "start-up: the input to the driver chain");
    row("R11", 1, completeassumption::kInputOhms, "IC1's inverting input resistor");
    row("R12", 1, completeassumption::kInputOhms, "IC1's non-inverting input resistor");
    if (!c.preDriver.part.empty()) row("R13", 1, c.preDriverLoadOhms, "Q4's emitter load");
}

}  // namespace

std::string ohmsText(double ohms) {
    return withPrefix(ohms, "Ω");
}

std::string faradsText(double farads) {
    return withPrefix(farads, "F");
}

std::optional<double> resistorClass(const PartClasses& k, double watts) {
    for (const auto* list : {&k.resistorWatts, &k.powerResistorWatts}) {
        for (double rating : *list) {
            if (watts <= rating * k.resistorDerating * (1 + 1e-9)) return rating;
        }
    }
    return std::nullopt;
}

double resistorPower(const RegulatorDesign& d, const CompleteDesign& c, const std::string& ref) {
    const double vz = c.vOut / 2;
    const auto squareOver = [](double volts, double ohms) {
        return ohms > 0 ? volts * volts / ohms : 0;
    };
    const double divider = double(d.r2Value) + d.r3Value + d.r4Value;
    const double largestLeg = std::max({double(d.r2Value), double(d.r3Value), double(d.r4Value)});
    if (ref == "R1") return squareOver(vz, d.r1Value);
    if (ref == "R5") return squareOver(c.vOut + kBaseEmitterDrop, d.r5Value);
    if (ref == "R2" || ref == "R3" || ref == "R4")
        return divider > 0 ? c.vOut / divider * c.vOut / divider * largestLeg : 0;
    if (ref == "R6") return c.pass.emitterPower;
    if (ref == "R7") return c.limit.sensePower;
    const double sense = c.vOut + c.limit.kneeHigh * c.limit.senseOhms;
    const double legs = c.limit.upperOhms + c.limit.lowerOhms;
    if (ref == "R8")
        return c.limit.foldback ? squareOver(sense / legs * c.limit.upperOhms, c.limit.upperOhms)
                                : 0.5e-3;
    if (ref == "R9") return squareOver(sense / legs * c.limit.lowerOhms, c.limit.lowerOhms);
    if (ref == "R10") return squareOver(c.vinHigh, c.startOhms);
    if (ref == "R11" || ref == "R12") return squareOver(c.vOut, completeassumption::kInputOhms);
    if (ref == "R13") return squareOver(kBaseEmitterDrop, c.preDriverLoadOhms);
    return 0;
}

std::vector<CompleteRow> completeRows(const RegulatorDesign& d, const CompleteDesign& c,
                                      const PartClasses& classes) {
    std::vector<CompleteRow> out;
    drawnRows(d, c, classes, out);
    addedResistorRows(d, c, classes, out);
    capacitorRows(c, out);
    semiconductorRows(d, c, out);
    return out;
}

}  // namespace trevant

#include "review/loop_report.h"

#include <cctype>
#include <cmath>

#include "console/decimal_text.h"
#include "review/bill_of_materials.h"
#include "review/json_writer.h"
#include "review/quantity_text.h"
#include "review/review_json.h"

namespace trevant {

namespace {

std::string degrees(double value) {
    return fixedText(value, 0) + "°";
}

std::string hertz(double f) {
    return frequencyText(f);
}

std::string farads(double c) {
    return capacitanceText(c);
}

std::string phaseWords(const LoopMargins& m) {
    const std::string text = degrees(m.phaseMargin) + " at " + hertz(m.crossover);
    if (m.phaseMargin < 0) return text + ": oscillates";
    if (m.phaseMargin < kPhaseMarginBound) return text + ": rings";
    return text;
}

std::string gainWords(const LoopMargins& m) {
    if (!m.gainMargin) return "none needed: the phase never reaches -180°";
    return fixedText(*m.gainMargin, 1) + " dB at " + hertz(*m.phaseCrossover);
}

std::string compensationWords(double c) {
    return c > 0 ? farads(c) + " at IC1's compensation pins"
                 : "none: pins 1, 5 and 8 open, as drawn";
}

void writeWorst(JsonWriter& json, const RegulatorDesign& design, const CornerLoop& worst) {
    const LoopCorner& c = worst.corner;
    const LoopMargins& m = *worst.margins;
    json.beginObject().member("name", cornerName(design, c));
    json.member("input", design.polarity == Polarity::Negative ? -double(c.input) : c.input);
    json.member("load", c.load).member("wiper", c.wiper).member("esr", c.esr);
    json.member("ic1Scale", c.opAmpScale).member("phaseMargin", m.phaseMargin);
    json.member("crossover", m.crossover).key("gainMargin");
    m.gainMargin ? json.value(*m.gainMargin) : json.null();
    json.key("phaseCrossover");
    m.phaseCrossover ? json.value(*m.phaseCrossover) : json.null();
    json.endObject();
}

void writeBode(JsonWriter& json, const std::vector<BodePoint>& bode) {
    json.beginArray();
    for (const BodePoint& p : bode) {
        json.beginArray().value(p.frequency).value(20 * std::log10(std::abs(p.gain)));
        json.value(std::arg(p.gain) * 180 / 3.141592653589793).endArray();
    }
    json.endArray();
}

void writeLoop(JsonWriter& json, const RegulatorDesign& design, const SimulationReport& r) {
    const LoopStability& loop = *r.loop;
    json.beginObject().member("corners", int(loop.corners.size()));
    json.member("compensation", loop.compensation);
    json.member("verdict", severityName(loopSeverity(loop)));
    json.key("worst");
    writeWorst(json, design, loop.worstCorner());
    json.key("fix");
    r.loopFix ? json.value(*r.loopFix) : json.null();
    json.key("bode");
    writeBode(json, loop.worstCorner().bode);
    json.endObject();
}

}  // namespace

std::string frequencyText(double f) {
    if (f >= 1e6) return generalText(f / 1e6, 3) + " MHz";
    if (f >= 1e3) return generalText(f / 1e3, 3) + " kHz";
    return generalText(f, 3) + " Hz";
}

std::string capacitanceText(double c) {
    if (c >= 1e-6) return generalText(c * 1e6, 3) + " µF";
    if (c >= 1e-9) return generalText(c * 1e9, 3) + " nF";
    return generalText(c * 1e12, 3) + " pF";
}

Severity loopSeverity(const LoopStability& loop) {
    const double margin = loop.worstCorner().margins->phaseMargin;
    if (margin < 0) return Severity::Unsafe;
    return margin < kPhaseMarginBound ? Severity::Warning : Severity::Ok;
}

std::vector<std::pair<std::string, std::string>> loopFigures(const RegulatorDesign& design,
                                                             const SimulationReport& r) {
    if (!r.loop) return {};
    const CornerLoop& worst = r.loop->worstCorner();
    std::vector<std::pair<std::string, std::string>> out = {
        {"Compensation", compensationWords(r.loop->compensation)},
        {"Phase margin, worst of " + std::to_string(r.loop->corners.size()) + " corners",
         phaseWords(*worst.margins)},
        {"Worst corner", cornerName(design, worst.corner)},
        {"Gain margin there", gainWords(*worst.margins)},
    };
    if (loopSeverity(*r.loop) != Severity::Ok) {
        out.push_back({"Compensation for 45° at every corner",
                       r.loopFix ? farads(*r.loopFix) : std::string("none of 10 pF to 6.8 µF")});
    }
    return out;
}

void writeLoopStability(JsonWriter& json, const RegulatorDesign& design,
                        const SimulationReport& r) {
    if (r.loop) {
        writeLoop(json, design, r);
    } else {
        json.null();
    }
}

std::string loopColumns(const RegulatorDesign& design, const SimulationReport& r) {
    if (!r.loop) return ",,,,";
    const CornerLoop& worst = r.loop->worstCorner();
    return "," + generalText(worst.margins->phaseMargin, 6) + "," +
           generalText(worst.margins->crossover, 6) + "," +
           csvField(cornerName(design, worst.corner)) + "," +
           (r.loopFix ? generalText(*r.loopFix, 6) : std::string());
}

std::vector<std::pair<std::string, std::string>> transientFigures(const SimulationReport& r) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!r.transients) return out;
    for (const TransientEvent& e : r.transients->events) {
        std::string value =
            "dip " + fixedText(e.dip, 3) + " V, overshoot " + fixedText(e.overshoot, 3) + " V, ";
        if (e.oscillates) {
            value += "oscillates, " + fixedText(e.peakToPeak, 3) + " V p-p at " +
                     frequencyText(e.frequency);
        } else {
            value += e.settle ? "within 0.1 % after " + generalText(*e.settle * 1e6, 3) + " µs"
                              : std::string("not within 0.1 % in 1 ms");
        }
        std::string label = e.name;
        label[0] = char(std::toupper(static_cast<unsigned char>(label[0])));
        out.push_back({label, value});
    }
    return out;
}

void writeTransients(JsonWriter& json, const SimulationReport& r) {
    if (!r.transients) {
        json.null();
        return;
    }
    const TransientReport& t = *r.transients;
    json.beginObject().key("corner").beginObject().member("esr", t.corner.esr);
    json.member("ic1Scale", t.corner.opAmpScale).endObject().key("events").beginArray();
    for (const TransientEvent& e : t.events) {
        json.beginObject().member("name", e.name).member("before", e.before);
        json.member("dip", e.dip).member("overshoot", e.overshoot).key("settle");
        e.settle ? json.value(*e.settle) : json.null();
        json.member("oscillates", e.oscillates).member("peakToPeak", e.peakToPeak);
        json.member("frequency", e.frequency).endObject();
    }
    json.endArray().key("waveform").beginArray();
    for (const auto& [time, volts] : t.waveform)
        json.beginArray().value(time).value(volts).endArray();
    json.endArray().endObject();
}

std::string loopJsonMembers(const RegulatorDesign& design, const SimulationReport& r,
                            const DesignReview* review) {
    JsonWriter json;
    json.beginObject().key("loopStability");
    writeLoopStability(json, design, r);
    json.key("transients");
    writeTransients(json, r);
    if (review) writeReviewMember(json, *review);
    json.endObject();
    // The members without the object's braces, to follow the simulation's own.
    const std::string& text = json.text();
    return ", " + text.substr(1, text.size() - 2);
}

std::string loopCsvRows(const RegulatorDesign& design, const SimulationReport& r) {
    if (!r.loop) return {};
    const CornerLoop& worst = r.loop->worstCorner();
    const auto row = [](const std::string& what, const std::string& value, const char* unit) {
        return csvField(what) + "," + csvField(value) + "," + unit + "\n";
    };
    std::string c = row("loop: compensation", generalText(r.loop->compensation, 9), "F");
    c += row("loop: worst corner", cornerName(design, worst.corner), "");
    c += row("loop: phase margin", generalText(worst.margins->phaseMargin, 9), "°");
    c += row("loop: crossover", generalText(worst.margins->crossover, 9), "Hz");
    const auto& gm = worst.margins->gainMargin;
    c += row("loop: gain margin", gm ? generalText(*gm, 9) : std::string(), "dB");
    c += row("loop: verdict", std::string(severityName(loopSeverity(*r.loop))), "");
    c += row("loop: compensation for 45° at every corner",
             r.loopFix ? generalText(*r.loopFix, 9) : std::string(), "F");
    if (!r.transients) return c;
    for (const TransientEvent& e : r.transients->events) {
        const std::string what = "transient: " + e.name + ": ";
        c += row(what + "dip", generalText(e.dip, 9), "V");
        c += row(what + "overshoot", generalText(e.overshoot, 9), "V");
        c += row(what + "within 0.1 % after", e.settle ? generalText(*e.settle, 9) : "", "s");
        c += row(what + "oscillation peak to peak", generalText(e.oscillates ? e.peakToPeak : 0, 9),
                 "V");
        c += row(what + "oscillation frequency", generalText(e.oscillates ? e.frequency : 0, 9),
                 "Hz");
    }
    return c;
}

}  // namespace trevant

#include "review/design_row.h"

#include <string_view>

#include "console/cp437.h"
#include "design/compute_components.h"
#include "review/bill_of_materials.h"
#include "review/json_writer.h"

namespace trevant {

namespace {

std::string number(float value) {
    return jsonNumber(value);
}

std::string text(const std::string& cp437) {
    return csvField(cp437ToUtf8(cp437));
}

// One column: its heading and how a design fills it. A column is one more row here.
struct Column {
    std::string_view name;
    std::string (*cell)(const RegulatorDesign& d);
};

constexpr Column kColumns[] = {
    {"volts", [](const RegulatorDesign& d) { return number(d.outputVoltage); }},
    {"amps", [](const RegulatorDesign& d) { return number(d.maxLoadCurrent); }},
    {"tolerance", [](const RegulatorDesign& d) { return number(d.tolerancePercent); }},
    {"polarity", [](const RegulatorDesign& d) { return std::string(polarityWord(d.polarity)); }},
    {"minInputVoltage", [](const RegulatorDesign& d) { return number(d.minInputVoltage); }},
    {"zenerVoltage", [](const RegulatorDesign& d) { return number(d.zenerVoltage); }},
    {"r1Target", [](const RegulatorDesign& d) { return number(d.r1Target); }},
    {"r2Target", [](const RegulatorDesign& d) { return number(d.r2Target); }},
    {"r3Target", [](const RegulatorDesign& d) { return number(d.r3Target); }},
    {"r4Target", [](const RegulatorDesign& d) { return number(d.r4Target); }},
    {"r5Target", [](const RegulatorDesign& d) { return number(d.r5Target); }},
    {"r1Value", [](const RegulatorDesign& d) { return number(d.r1Value); }},
    {"r2Value", [](const RegulatorDesign& d) { return number(d.r2Value); }},
    {"r3Value", [](const RegulatorDesign& d) { return number(d.r3Value); }},
    {"r4Value", [](const RegulatorDesign& d) { return number(d.r4Value); }},
    {"r5Value", [](const RegulatorDesign& d) { return number(d.r5Value); }},
    {"q1PartNumber", [](const RegulatorDesign& d) { return text(d.q1PartNumber); }},
    {"q2PartNumber", [](const RegulatorDesign& d) { return text(d.q2PartNumber); }},
    {"resistorSeries",
     [](const RegulatorDesign& d) { return csvField(resistorFileFor(d.tolerancePercent)); }},
};

}  // namespace

std::string designRowHeader() {
    std::string out;
    for (const Column& column : kColumns) {
        if (!out.empty()) out += ',';
        out += column.name;
    }
    return out + ",verdict,worst,worstFinding\n";
}

std::string designRow(const RegulatorDesign& design, const DesignReview& review) {
    std::string out;
    bool first = true;
    for (const Column& column : kColumns) {
        if (!first) out += ',';
        first = false;
        out += column.cell(design);
    }
    out += ',' + std::string(severityName(review.verdict)) + ',';
    if (const Finding* worst = review.worst(); worst && review.verdict != Severity::Ok) {
        out += csvField(worst->key) + ',' + csvField(worst->subject + ": " + worst->text);
    } else {
        out += ',';
    }
    return out + "\n";
}

}  // namespace trevant

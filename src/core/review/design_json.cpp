#include "review/design_json.h"

#include "console/cp437.h"
#include "review/design_parts.h"

namespace trevant {

namespace {

// The record's texts are code-page-437 bytes, as typed and shown.
std::string utf8(const std::string& cp437) {
    return cp437ToUtf8(cp437);
}

void writeInputs(JsonWriter& json, const RegulatorDesign& d) {
    json.key("inputs").beginObject();
    json.member("volts", d.outputVoltage);
    json.member("amps", d.maxLoadCurrent);
    json.member("tolerance", d.tolerancePercent);
    json.member("polarity", polarityWord(d.polarity));
    json.endObject();
}

void writeRecord(JsonWriter& json, const RegulatorDesign& d) {
    json.key("record").beginObject();
    json.member("menuChoice", utf8(d.menuChoice));
    json.member("menuChoiceValue", d.menuChoiceValue);
    json.member("backToMenu", backToMenuText(d.backToMenu));
    json.member("outputVoltage", d.outputVoltage);
    json.member("maxLoadCurrent", d.maxLoadCurrent);
    json.member("tolerancePercent", d.tolerancePercent);
    json.member("polarity", polarityLetter(d.polarity));
    json.member("minInputVoltage", d.minInputVoltage);
    json.member("zenerVoltage", d.zenerVoltage);
    json.member("r1Target", d.r1Target);
    json.member("r2Target", d.r2Target);
    json.member("r3Target", d.r3Target);
    json.member("r4Target", d.r4Target);
    json.member("r5Target", d.r5Target);
    json.member("r1Value", d.r1Value);
    json.member("r2Value", d.r2Value);
    json.member("r3Value", d.r3Value);
    json.member("r4Value", d.r4Value);
    json.member("r5Value", d.r5Value);
    json.member("q1PartNumber", utf8(d.q1PartNumber));
    json.member("q2PartNumber", utf8(d.q2PartNumber));
    json.endObject();
}

void optionalNumber(JsonWriter& json, std::string_view name, const std::optional<float>& v) {
    json.key(name);
    if (v) {
        json.value(*v);
    } else {
        json.null();
    }
}

// Every part has every key; what does not apply to it is null.
void writeParts(JsonWriter& json, const RegulatorDesign& d) {
    json.key("parts").beginArray();
    for (const DesignPart& part : designParts(d)) {
        json.beginObject();
        json.member("reference", part.reference);
        json.member("part", part.part);
        json.member("description", part.description);
        json.member("text", part.text);
        optionalNumber(json, "ohms", part.ohms);
        optionalNumber(json, "target", part.target);
        json.key("series");
        if (part.series.empty()) {
            json.null();
        } else {
            json.value(part.series);
        }
        json.endObject();
    }
    json.endArray();
}

}  // namespace

void writeDesignMembers(JsonWriter& json, const RegulatorDesign& design) {
    json.member("schema", kDesignJsonSchema);
    writeInputs(json, design);
    writeRecord(json, design);
    writeParts(json, design);
}

}  // namespace trevant

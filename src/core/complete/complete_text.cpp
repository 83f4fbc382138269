#include "complete/complete_text.h"

#include "review/bill_of_materials.h"
#include "review/design_row.h"
#include "review/quantity_text.h"

namespace trevant {

namespace {

std::string padded(std::string text, std::size_t width) {
    // Widths count characters, not bytes: "Ω" and "µ" are two bytes each in UTF-8.
    std::size_t shown = 0;
    for (unsigned char ch : text) shown += (ch & 0xC0) != 0x80;
    if (shown < width) text.append(width - shown, ' ');
    return text + " ";
}

std::string heading(const RegulatorDesign& d) {
    const char* sign = d.polarity == Polarity::Negative ? "-" : "+";
    return "Complete circuit, " + std::string(sign) +
           quantityText({d.outputVoltage < 0 ? -d.outputVoltage : d.outputVoltage, "V"}) + " at " +
           quantityText({d.maxLoadCurrent, "A"}) + "\n";
}

void writeRow(JsonWriter& json, const CompleteRow& row) {
    json.beginObject();
    json.member("references", row.references).member("quantity", row.quantity);
    json.member("value", row.value).member("class", row.rating);
    json.member("part", row.part).member("description", row.description);
    json.endObject();
}

}  // namespace

std::string completePartsText(const RegulatorDesign& d, const CompleteDesign& c,
                              const std::vector<CompleteRow>& rows) {
    std::string out = heading(d);
    for (const CompleteRow& row : rows) {
        std::string line = padded(row.references, 9) +
                           padded(std::to_string(row.quantity) + " ×", 4) + padded(row.value, 13) +
                           padded(row.rating, 7) + padded(row.part, 24) + row.description;
        out += line + "\n";
    }
    out += "Vin     " + quantityText({c.lowestInput, "V"}) + " to " +
           quantityText({c.vinHigh, "V"}) + " (survives up to " +
           quantityText({c.highestInput, "V"}) + ")\n";
    out += "Vout    " + quantityText({c.vOut, "V"}) + ", trimmed by R4\n";
    out += "Imax    " + quantityText({double(d.maxLoadCurrent), "A"}) + "\n";
    return out;
}

void writeCompleteMembers(JsonWriter& json, const CompleteDesign& c,
                          const std::vector<CompleteRow>& rows) {
    json.member("circuit", "complete");
    json.key("complete").beginObject();
    json.member("lowestInput", c.lowestInput).member("highestInput", c.highestInput);
    json.member("judgedInput", c.vinHigh);
    json.member("passCount", c.pass.count).member("emitterOhms", c.pass.emitterOhms);
    json.member("passShareHigh", c.pass.shareHigh).member("passHeatsink", c.pass.sink);
    json.member("driver", c.driver.part).member("driverHeatsink", c.driver.sink);
    json.member("preDriver", c.preDriver.part);
    json.member("senseOhms", c.limit.senseOhms).member("foldback", c.limit.foldback);
    json.member("limitLow", c.limit.kneeLow).member("limitHigh", c.limit.kneeHigh);
    json.member("shortLow", c.limit.shortLow).member("shortHigh", c.limit.shortHigh);
    json.member("shortPower", c.limit.shortPower);
    json.member("compensationFarads", c.compensation.farads);
    json.member("wiperFarads", c.compensation.wiperFarads);
    json.member("phaseMargin", c.compensation.phaseMargin);
    json.member("crossover", c.compensation.crossover);
    json.member("startOhms", c.startOhms).member("c1Volts", c.c1Volts);
    json.key("parts").beginArray();
    for (const CompleteRow& row : rows) writeRow(json, row);
    json.endArray();
    json.endObject();
}

std::string completeBillOfMaterials(const std::vector<CompleteRow>& rows) {
    std::string out = "reference,value,part,description,quantity,class\n";
    for (const CompleteRow& r : rows) {
        out += csvField(r.references) + "," + csvField(r.value) + "," + csvField(r.part) + "," +
               csvField(r.description) + "," + std::to_string(r.quantity) + "," +
               csvField(r.rating) + "\n";
    }
    return out;
}

std::string completeRowHeader() {
    std::string head = designRowHeader();
    head.pop_back();
    return head + ",circuit,passCount,driver,lowestInput,heatsink\n";
}

std::string completeRow(const RegulatorDesign& d, const CompleteDesign& c,
                        const DesignReview& review) {
    std::string row = designRow(d, review);
    row.pop_back();
    return row + ",complete," + std::to_string(c.pass.count) + "," + csvField(c.driver.part) + "," +
           plainNumber(c.lowestInput) + "," + plainNumber(c.pass.sink) + "\n";
}

}  // namespace trevant

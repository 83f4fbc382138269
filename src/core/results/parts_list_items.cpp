#include "results/parts_list_items.h"

#include "results/number_format.h"
#include "results/resistor_text.h"

namespace trevant {

namespace {

constexpr int kNumberCol = 66;
constexpr int kTextCol = 67;
constexpr char kOhmSign = static_cast<char>(234);

std::vector<std::string> resistorText(float ohms) {
    const ResistorScale scale = scaleResistor(ohms);
    std::vector<std::string> pieces{formatNumber(scale.shown)};
    if (!scale.letter.empty()) pieces.emplace_back(scale.letter);
    pieces.emplace_back(1, kOhmSign);
    return pieces;
}

}  // namespace

std::string PartsListItem::value() const {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
}

std::vector<PartsListItem> partsListItems(const RegulatorDesign& design) {
    std::vector<PartsListItem> items = {
        {16, "R1", kNumberCol, resistorText(design.r1Value)},
        {17, "R2", kNumberCol, resistorText(design.r2Value)},
        {18, "R3", kNumberCol, resistorText(design.r3Value)},
        {19, "R4", kNumberCol, resistorText(design.r4Value)},
        {20, "R5", kNumberCol, resistorText(design.r5Value)},
        {21, "C1", kTextCol, {"100uf"}},
        {22, "Q1", kTextCol, {design.q1PartNumber}},
        {23, "Q2", kTextCol, {design.q2PartNumber}},
    };
    if (design.polarity == Polarity::Positive) {
        items.push_back(
            {24, "Vin", kNumberCol, {formatNumber(design.minInputVoltage), "to 22 Vdc"}});
    } else if (design.polarity == Polarity::Negative) {
        // The minus stands in column 67 and the number text keeps its own blank sign
        // position after it: "- 15 Vdc".
        items.push_back({24, "Vin", kTextCol, {"-", formatNumber(design.minInputVoltage), "Vdc"}});
    }
    items.push_back({25, "Vout", kNumberCol, {formatNumber(design.outputVoltage), "Vdc"}});
    items.push_back({26, "Imax", kNumberCol, {formatNumber(design.maxLoadCurrent), "amps"}});
    items.push_back({27, "D1", kNumberCol, {formatNumber(design.zenerVoltage), "volt,50ma"}});
    items.push_back({28, "IC1", kTextCol, {"NE531N"}});
    return items;
}

}  // namespace trevant

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "review/design_review.h"

namespace trevant {

// One line of the bill of materials.
struct ReportPart {
    std::string reference;  // "R1"
    std::string value;      // "120 Ω"
    std::string part;       // "resistor", "2N3055"
    std::string description;
    std::string buy;  // the class to buy it in, "1/2 W"; empty where the review sets none
};

// A figure the simulator found, as the report lists it.
struct ReportFigure {
    std::string label;
    std::string value;
};

struct ReportContent {
    std::string title;              // "12 V, 2 A positive regulator, 5 % resistors"
    std::string_view schematicPng;  // the results picture, PNG bytes
    std::string schematicMarkup;    // a drawing of the circuit, shown in place of the picture
    std::string partsList;          // the parts list as the results screen shows it
    std::vector<ReportPart> parts;
    const DesignReview* review = nullptr;
    std::vector<ReportFigure> simulation;  // empty when the design was not simulated
    std::string footer;                    // the program and its version
};

// One self-contained HTML page: the picture inline as a data: URL, no script, no fetch;
// laid out to print on one A4 or Letter page.
std::string htmlReport(const ReportContent& content);

// Text with &, <, >, " and ' written as HTML entities.
std::string htmlEscape(std::string_view text);

}  // namespace trevant

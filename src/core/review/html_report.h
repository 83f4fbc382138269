#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "review/design_review.h"

namespace trevant {

// When and how the page was made: the app knows the clock and its command line, the page
// only writes them down.
struct ReportRun {
    std::string when;         // "2026-12-25 22:14 UTC"
    std::string commandLine;  // "trevant design --volts 12 --amps 2 --report r.html"
    std::string version;      // the program's version
};

// A label and its value, as the inputs and the Monte Carlo tables list them.
struct ReportRow {
    std::string label;
    std::string value;
};

// One line of the bill of materials.
struct ReportPart {
    std::string reference;  // "R1"
    std::string value;      // "120 Ω"
    std::string part;       // "resistor", "2N3055"
    std::string description;
    std::string buy;  // the class to buy it in, "1/2 W"; empty where the review sets none
    int quantity = 1;
};

// A resistor's computed target beside the value chosen for it from its series file.
struct ReportResistor {
    std::string reference;
    std::string target;  // "12.73 kΩ"
    std::string chosen;  // "12.7 kΩ"
    std::string series;  // "C:\MERIDALE\5RESARY.DAT"
    std::string error;   // chosen against target, "-0.24 %"
};

// A figure the simulator found, judged against the limit named beside it.
struct ReportFigure {
    std::string label;
    std::string value;
    Severity severity = Severity::Ok;
    std::string limit;      // what it was held to; empty where it is only reported
    bool inReview = false;  // judged by one of the review's findings too: counted there
};

// A drawing in the page: inline SVG markup (or any inline markup) and what it shows.
struct ReportPlot {
    std::string caption;
    std::string markup;
};

struct ReportContent {
    std::string title;       // "12 V, 2 A positive regulator, 5 % resistors"
    std::string identifier;  // "TRV-1A2B-3C4D"
    ReportRun run;
    std::vector<ReportRow> inputs;  // everything the design and its review assume
    std::vector<ReportResistor> resistors;
    std::string_view schematicPng;  // the results picture, PNG bytes
    std::string schematicMarkup;    // a drawing of the circuit, shown in place of the picture
    std::string partsList;          // the parts list as the results screen shows it
    std::vector<ReportPart> parts;
    const DesignReview* review = nullptr;
    std::vector<ReportFigure> simulation;  // empty when the design was not simulated
    std::vector<ReportPlot> plots;
    std::vector<ReportRow> monteCarlo;  // empty when no Monte Carlo run was asked for
    ReportPlot monteCarloPlot;
    std::string footer;  // a closing line; none where empty (the title block names the program)
};

// The verdict over the review and the simulation's judged figures: the worst of all, and
// how many of each.
struct ReportVerdict {
    Severity verdict = Severity::Ok;
    std::string worst;  // the subject of the first of the worst, empty when all are OK
    int warnings = 0;
    int unsafe = 0;
};

ReportVerdict reportVerdict(const ReportContent& content);

// One self-contained HTML page: pictures inline, no script, no fetch; laid out to print on
// A4 or Letter, the design on the first sheet and what was found on the second, with the
// plots; a simulated design's plots on a third.
std::string htmlReport(const ReportContent& content);

// Text with &, <, >, " and ' written as HTML entities.
std::string htmlEscape(std::string_view text);

}  // namespace trevant

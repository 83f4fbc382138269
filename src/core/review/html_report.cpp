#include "review/html_report.h"

#include "console/base64.h"
#include "review/review_text.h"

namespace trevant {

namespace {

// Sized for the narrower and the shorter of A4 and Letter: 190 by 259 mm inside 10 mm
// margins. The design fills the first sheet, what was found about it the second.
constexpr std::string_view kStyle = R"css(
@page { margin: 10mm; }
* { box-sizing: border-box; }
body { font: 9pt/1.2 "DejaVu Sans", Arial, Helvetica, sans-serif; color: #111; margin: 0 auto;
       max-width: 190mm; padding: 4mm 2mm; }
h1 { font-size: 14pt; margin: 0; }
h2 { font-size: 10.5pt; margin: 2.5mm 0 1mm; border-bottom: 0.3mm solid #999; }
p { margin: 0.8mm 0; }
p.footer { color: #444; margin-top: 2mm; }
.note { color: #444; font-weight: normal; }
h2 .note { font-size: 9pt; margin-left: 2mm; }
table { border-collapse: collapse; width: 100%; font-size: 9pt; }
th, td { text-align: left; vertical-align: baseline; padding: 0.2mm 1.2mm;
         border-bottom: 0.2mm solid #ccc; }
th { background: #e8e8e8; font-weight: bold; }
table.rows td:first-child { white-space: nowrap; }
td.number, th.number { text-align: right; white-space: nowrap; }
table.titleblock { border: 0.4mm solid #333; }
table.titleblock th { width: 22mm; background: #f2f2f2; white-space: nowrap; }
table.titleblock td.command { font: 8.5pt/1.25 "DejaVu Sans Mono", "Courier New", monospace;
                              overflow-wrap: anywhere; }
.columns { display: flex; flex-wrap: wrap; gap: 4mm; align-items: flex-start;
           margin-top: 2mm; }
.columns > div { flex: 1 1 0; min-width: 0; }
.columns h2 { margin-top: 0; }
figure { margin: 0; }
figcaption { font-size: 9pt; line-height: 1.15; color: #333; margin-top: 0.5mm; }
figure.schematic { flex: 0 0 90mm; }
figure.schematic img { width: 90mm; height: auto; 
                       border: 0.3mm solid #333; display: block; }
figure.drawing { margin-top: 2mm; }
figure.drawing svg { width: 130mm; max-width: 100%; height: auto; margin: 0 auto;
                     border: 0.3mm solid #333; display: block; }
div.facts { columns: 2; column-gap: 6mm; }
div.facts h2:first-child { margin-top: 1.5mm; }
div.resistors { break-inside: avoid; }
div.resistors h2 { margin-top: 0; }
.plots { display: grid; grid-template-columns: repeat(3, 1fr); gap: 2mm 3mm; margin-top: 3mm; }
.plots figure { margin: 0; }
.plots.sheet { break-before: page; }
.plots svg { width: 100%; height: auto; display: block; }
td.badge { width: 19mm; }
table.simulation { table-layout: fixed; }
table.simulation th:nth-child(1) { width: 21mm; }
table.simulation td.number { white-space: normal; }
table.simulation th:nth-child(2) { width: 68mm; }
table.simulation th:nth-child(3) { width: 52mm; }
.verdict { display: inline-block; padding: 0 2mm; border-radius: 1mm; font-weight: bold; }
p.summary .verdict { font-size: 11pt; padding: 0.5mm 3mm; }
.verdict-ok { background: #dff3e3; color: #11632a; }
.verdict-warning { background: #ffe9a8; color: #6b4300; }
.verdict-unsafe { background: #f8c9c5; color: #9a0c0c; }
tr.finding-warning td { background: #fff8e1; }
tr.finding-unsafe td { background: #fdeceb; }
tr, figure { break-inside: avoid; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
@media print { body { padding: 0; } }
)css";

std::string cell(std::string_view text, std::string_view tag = "td") {
    return "<" + std::string(tag) + ">" + htmlEscape(text) + "</" + std::string(tag) + ">";
}

std::string numberCell(std::string_view text) {
    return "<td class=\"number\">" + htmlEscape(text) + "</td>";
}

std::string verdictSpan(Severity severity, const std::string& inner) {
    return "<span class=\"verdict verdict-" + std::string(severityName(severity)) + "\">" + inner +
           "</span>";
}

// The design across the top, then which, when and by what in one row, then how.
std::string titleBlock(const ReportContent& c) {
    std::string out = "<table class=\"titleblock\">\n<tr><th>Design</th><td colspan=\"5\"><h1>" +
                      htmlEscape(c.title) + "</h1></td></tr>\n";
    out += "<tr><th>Identifier</th>" + cell(c.identifier) + "<th>Run</th>" + cell(c.run.when) +
           "<th>Program</th>" + cell("trevant " + c.run.version) + "</tr>\n";
    out += "<tr><th>Command</th><td class=\"command\" colspan=\"5\">" +
           htmlEscape(c.run.commandLine) + "</td></tr>\n</table>\n";
    return out;
}

std::string countText(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string summary(const ReportContent& c) {
    if (!c.review) return {};
    const ReportVerdict v = reportVerdict(c);
    std::string verdict = "Verdict: " + verdictWord(v.verdict);
    if (!v.worst.empty()) verdict += " (" + v.worst + ")";
    std::string scope = c.simulation.empty() ? "the review" : "the review and the simulation";
    return "<p class=\"summary\">" + verdictSpan(v.verdict, htmlEscape(verdict)) + " " +
           htmlEscape(countText(v.unsafe, "unsafe finding", "unsafe findings") + ", " +
                      countText(v.warnings, "warning", "warnings") + " over " + scope + ".") +
           "</p>\n";
}

std::string rowsTable(std::string_view labels, std::string_view values,
                      const std::vector<ReportRow>& rows) {
    std::string out =
        "<table class=\"rows\">\n<tr>" + cell(labels, "th") + cell(values, "th") + "</tr>\n";
    for (const ReportRow& row : rows) out += "<tr>" + cell(row.label) + cell(row.value) + "</tr>\n";
    return out + "</table>\n";
}

// The folder every series file of the table is in ("C:\\MERIDALE\\"), so that each row
// needs only the file's name; empty where they differ.
std::string seriesFolder(const std::vector<ReportResistor>& resistors) {
    if (resistors.empty()) return {};
    const std::string& first = resistors.front().series;
    const std::string folder = first.substr(0, first.rfind('\\') + 1);
    for (const ReportResistor& r : resistors) {
        if (r.series.compare(0, folder.size(), folder) != 0) return {};
    }
    return folder;
}

std::string resistorTable(const std::vector<ReportResistor>& resistors) {
    const std::string folder = seriesFolder(resistors);
    std::string out =
        "<table class=\"resistors\">\n<tr><th>Ref</th><th class=\"number\">Target</th>"
        "<th class=\"number\">Chosen</th><th class=\"number\">Error</th><th>Series file" +
        (folder.empty() ? "" : " in " + htmlEscape(folder)) + "</th></tr>\n";
    for (const ReportResistor& r : resistors) {
        out += "<tr>" + cell(r.reference) + numberCell(r.target) + numberCell(r.chosen) +
               numberCell(r.error) + cell(r.series.substr(folder.size())) + "</tr>\n";
    }
    return out + "</table>\n";
}

// The drawing of the circuit where there is one, else the results picture as the screen
// shows it, with the parts list in it; beside it what the design assumes.
std::string schematicFigure(const ReportContent& c) {
    const std::string drawing =
        c.schematicMarkup.empty()
            ? "<img alt=\"The regulator's schematic as the results screen shows it\" "
              "src=\"data:image/png;base64," +
                  base64(c.schematicPng) +
                  "\">\n<figcaption>The schematic and the parts list as "
                  "the results screen shows them.</figcaption>"
            : c.schematicMarkup;
    const char* kind = c.schematicMarkup.empty() ? "schematic" : "schematic drawing";
    return "<figure class=\"" + std::string(kind) + "\">\n" + drawing + "\n</figure>\n";
}

// Beside the results picture the inputs, the resistors below; under a drawing of the
// circuit, which takes the page's width, both in two columns.
std::string designTables(const ReportContent& c) {
    const std::string inputs =
        "<h2>Inputs</h2>\n" + rowsTable("Input or assumption", "Value", c.inputs);
    const std::string resistors =
        "<div class=\"resistors\"><h2>Resistors: target and chosen "
        "value</h2>\n" +
        resistorTable(c.resistors) + "</div>\n";
    if (!c.schematicMarkup.empty()) {
        return schematicFigure(c) + "<div class=\"facts\">\n" + inputs + resistors + "</div>\n";
    }
    return "<div class=\"columns\">\n" + schematicFigure(c) + "<div>\n" + inputs +
           "</div>\n</div>\n" + resistors;
}

std::string billOfMaterials(const std::vector<ReportPart>& parts) {
    std::string out =
        "<h2>Bill of materials</h2>\n<table class=\"bom\">\n<tr><th>Ref</th>"
        "<th class=\"number\">Qty</th><th>Value</th><th>Part</th><th>Description</th>"
        "<th>Buy</th></tr>\n";
    for (const ReportPart& p : parts) {
        out += "<tr>" + cell(p.reference) + numberCell(std::to_string(p.quantity)) + cell(p.value) +
               cell(p.part) + cell(p.description) + cell(p.buy) + "</tr>\n";
    }
    return out + "</table>\n";
}

std::string reviewTable(const DesignReview& review) {
    std::string out =
        "<h2>Review <span class=\"note\">assuming " +
        htmlEscape(assumptionsText(review.assumptions)) +
        "</span></h2>\n<table class=\"review\">\n<tr><th>Verdict</th><th>Finding</th></tr>\n";
    for (const Finding& f : review.findings) {
        const std::string severity(severityName(f.severity));
        out += "<tr class=\"finding finding-" + severity + "\" data-key=\"" + htmlEscape(f.key) +
               "\"><td class=\"badge\">" + verdictSpan(f.severity, verdictWord(f.severity)) +
               "</td><td><b>" + htmlEscape(f.subject) + ":</b> " + htmlEscape(f.text) +
               "</td></tr>\n";
    }
    return out + "</table>\n";
}

std::string simulationTable(const std::vector<ReportFigure>& figures) {
    std::string out =
        "<h2>Simulation (ngspice) <span class=\"note\">each figure where the circuit settles "
        "after its input is switched on from 0 V</span></h2>\n<table class=\"simulation\">\n"
        "<tr><th>Verdict</th><th>Figure</th><th class=\"number\">Value</th><th>Held to</th></tr>\n";
    for (const ReportFigure& f : figures) {
        out += "<tr class=\"finding finding-" + std::string(severityName(f.severity)) +
               "\"><td class=\"badge\">" + verdictSpan(f.severity, verdictWord(f.severity)) +
               "</td>" + cell(f.label) + numberCell(f.value) + cell(f.limit) + "</tr>\n";
    }
    return out + "</table>\n";
}

std::string plotFigure(const ReportPlot& plot) {
    return "<figure>\n" + plot.markup + "\n<figcaption>" + htmlEscape(plot.caption) +
           "</figcaption>\n</figure>\n";
}

std::string plotsSection(const ReportContent& c) {
    if (c.plots.empty() && c.monteCarlo.empty()) return {};
    // A simulated design's findings fill the second sheet: its plots take a third.
    std::string out =
        c.simulation.empty() ? "<div class=\"plots\">\n" : "<div class=\"plots sheet\">\n";
    for (const ReportPlot& plot : c.plots) out += plotFigure(plot);
    if (!c.monteCarlo.empty()) out += plotFigure(c.monteCarloPlot);
    return out + "</div>\n";
}

// The run's figures across the page, each under its heading.
std::string monteCarloSection(const ReportContent& c) {
    if (c.monteCarlo.empty()) return {};
    std::string heads, figures;
    for (const ReportRow& row : c.monteCarlo) {
        heads += cell(row.label, "th");
        figures += cell(row.value);
    }
    return "<h2>Monte Carlo <span class=\"note\">untrimmed, wiper mid-way, each part uniform "
           "within its tolerance</span></h2>\n<table class=\"monte-carlo\">\n<tr>" +
           heads + "</tr>\n<tr>" + figures + "</tr>\n</table>\n";
}

}  // namespace

ReportVerdict reportVerdict(const ReportContent& c) {
    ReportVerdict v;
    auto count = [&v](Severity severity, const std::string& subject) {
        if (severity == Severity::Warning) ++v.warnings;
        if (severity == Severity::Unsafe) ++v.unsafe;
        if (severity > v.verdict) {
            v.verdict = severity;
            v.worst = subject;
        }
    };
    if (c.review) {
        for (const Finding& f : c.review->findings) count(f.severity, f.subject);
    }
    for (const ReportFigure& f : c.simulation) {
        if (!f.inReview) count(f.severity, "simulation: " + f.label);
    }
    return v;
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string htmlReport(const ReportContent& c) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        htmlEscape(c.title) + "</title>\n<style>" + std::string(kStyle) +
        "</style>\n</head>\n<body>\n<section class=\"design\">\n";
    out += titleBlock(c) + summary(c) + designTables(c) + billOfMaterials(c.parts);
    out += "</section>\n<section class=\"found\">\n";
    if (c.review) out += reviewTable(*c.review);
    if (!c.simulation.empty()) out += simulationTable(c.simulation);
    out += monteCarloSection(c) + plotsSection(c);
    if (!c.footer.empty()) out += "<p class=\"footer\">" + htmlEscape(c.footer) + "</p>\n";
    out += "</section>\n</body>\n</html>\n";
    return out;
}

}  // namespace trevant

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
body { font: 9pt/1.25 "DejaVu Sans", Arial, Helvetica, sans-serif; color: #111; margin: 0 auto;
       max-width: 190mm; padding: 4mm 2mm; }
h1 { font-size: 14pt; margin: 0; }
h2 { font-size: 10.5pt; margin: 2.5mm 0 1mm; border-bottom: 0.3mm solid #999; }
p { margin: 0.8mm 0; }
p.footer { color: #444; margin-top: 2mm; }
.note { color: #444; font-weight: normal; }
h2 .note { font-size: 9pt; margin-left: 2mm; }
table { border-collapse: collapse; width: 100%; font-size: 9pt; }
th, td { text-align: left; vertical-align: baseline; padding: 0.3mm 1.2mm;
         border-bottom: 0.2mm solid #ccc; }
th { background: #e8e8e8; font-weight: bold; }
table.rows td:first-child { white-space: nowrap; }
td.number, th.number { text-align: right; white-space: nowrap; }
table.titleblock { border: 0.4mm solid #333; }
table.titleblock th { width: 24mm; background: #f2f2f2; }
table.titleblock td.command { font: 8.5pt/1.25 "DejaVu Sans Mono", "Courier New", monospace;
                              overflow-wrap: anywhere; }
.columns { display: flex; flex-wrap: wrap; gap: 4mm; align-items: flex-start;
           margin-top: 2mm; }
.columns > div { flex: 1 1 0; min-width: 0; }
.columns h2 { margin-top: 0; }
figure { margin: 0; }
figcaption { font-size: 9pt; line-height: 1.15; color: #333; margin-top: 0.5mm; }
figure.schematic { flex: 0 0 96mm; }
figure.schematic img { width: 96mm; height: auto; 
                       border: 0.3mm solid #333; display: block; }
figure.drawing { flex: 1 0 100%; }
figure.drawing svg { width: 130mm; max-width: 100%; height: auto; margin: 0 auto;
                     border: 0.3mm solid #333; display: block; }
figure.drawing + div { columns: 2; column-gap: 6mm; }
figure.drawing + div h2 { column-span: all; }
.plots { display: grid; grid-template-columns: repeat(3, 1fr); gap: 2mm 3mm; }
.plots figure { margin: 0; }
.plots svg { width: 100%; height: auto; display: block; }
td.badge { width: 19mm; }
table.simulation td { white-space: nowrap; }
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

std::string titleBlock(const ReportContent& c) {
    std::string out = "<table class=\"titleblock\">\n<tr><th>Design</th><td><h1>" +
                      htmlEscape(c.title) + "</h1></td></tr>\n";
    out += "<tr><th>Identifier</th>" + cell(c.identifier) + "</tr>\n";
    out += "<tr><th>Run</th>" + cell(c.run.when) + "</tr>\n";
    out += "<tr><th>Program</th>" + cell("trevant " + c.run.version) + "</tr>\n";
    out += "<tr><th>Command</th><td class=\"command\">" + htmlEscape(c.run.commandLine) +
           "</td></tr>\n</table>\n";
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

std::string resistorTable(const std::vector<ReportResistor>& resistors) {
    std::string out =
        "<table class=\"resistors\">\n<tr><th>Ref</th><th class=\"number\">Target</th>"
        "<th class=\"number\">Chosen</th><th class=\"number\">Error</th><th>Series "
        "file</th></tr>\n";
    for (const ReportResistor& r : resistors) {
        out += "<tr>" + cell(r.reference) + numberCell(r.target) + numberCell(r.chosen) +
               numberCell(r.error) + cell(r.series) + "</tr>\n";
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

std::string designTables(const ReportContent& c) {
    return "<div class=\"columns\">\n" + schematicFigure(c) + "<div>\n<h2>Inputs</h2>\n" +
           rowsTable("Input or assumption", "Value", c.inputs) +
           "</div>\n</div>\n<h2>Resistors: target and chosen value</h2>\n" +
           resistorTable(c.resistors);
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
    std::string out = "<h2>Plots</h2>\n<div class=\"plots\">\n";
    for (const ReportPlot& plot : c.plots) out += plotFigure(plot);
    if (!c.monteCarlo.empty()) out += plotFigure(c.monteCarloPlot);
    return out + "</div>\n";
}

std::string monteCarloSection(const ReportContent& c) {
    if (c.monteCarlo.empty()) return {};
    return "<h2>Monte Carlo</h2>\n" + rowsTable("Builds", "Share", c.monteCarlo);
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
    for (const ReportFigure& f : c.simulation) count(f.severity, "simulation: " + f.label);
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
    out += "<p class=\"footer\">" + htmlEscape(c.footer) + "</p>\n</section>\n</body>\n</html>\n";
    return out;
}

}  // namespace trevant

#include "review/html_report.h"

#include "console/base64.h"
#include "review/review_text.h"

namespace trevant {

namespace {

// Sized for the narrower and the shorter of A4 and Letter: 190 by 259 mm inside 10 mm margins.
constexpr std::string_view kStyle = R"css(
@page { margin: 10mm; }
* { box-sizing: border-box; }
body { font: 8pt/1.2 "DejaVu Sans", Arial, Helvetica, sans-serif; color: #111; margin: 0 auto;
       max-width: 190mm; padding: 4mm 0; }
h1 { font-size: 13pt; margin: 0 0 1mm; }
h2 { font-size: 9.5pt; margin: 1.5mm 0 0.5mm; border-bottom: 0.3mm solid #999; }
p { margin: 0.5mm 0; }
p.footer { color: #444; font-size: 7.5pt; }
h2 .note { color: #444; font-size: 7.5pt; font-weight: normal; margin-left: 2mm; }
.top { display: flex; gap: 4mm; align-items: flex-start; margin-top: 1.5mm; }
.top img { width: 88mm; height: auto; image-rendering: pixelated; border: 0.3mm solid #333; }
.top svg { flex: 1 1 auto; min-width: 0; width: 100%; height: auto; border: 0.3mm solid #333; }
.top pre { margin: 0; font: 8pt/1.3 "DejaVu Sans Mono", "Courier New", monospace; }
table { border-collapse: collapse; width: 100%; font-size: 7.5pt; }
th, td { text-align: left; vertical-align: baseline; padding: 0.2mm 1.2mm;
         border-bottom: 0.2mm solid #ccc; }
th { background: #eee; }
td.badge { width: 16mm; }
td.subject { white-space: nowrap; width: 31mm; }
table.simulation td.value { white-space: nowrap; padding-right: 4mm; }
.verdict { display: inline-block; padding: 0 2mm; border-radius: 1mm; font-weight: bold; }
h1 + p .verdict { font-size: 10pt; padding: 0.5mm 3mm; }
.verdict-ok { background: #dff3e3; color: #11632a; }
.verdict-warning { background: #ffe9a8; color: #6b4300; }
.verdict-unsafe { background: #f8c9c5; color: #9a0c0c; }
tr.finding-warning td { background: #fff8e1; }
tr.finding-unsafe td { background: #fdeceb; }
tr, .top { break-inside: avoid; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
@media print { body { padding: 0; } }
)css";

std::string verdictSpan(Severity severity, const std::string& inner) {
    return "<span class=\"verdict verdict-" + std::string(severityName(severity)) + "\">" + inner +
           "</span>";
}

std::string heading(const ReportContent& c) {
    std::string out = "<h1>" + htmlEscape(c.title) + "</h1>\n";
    if (c.review) {
        const Finding* worst = c.review->worst();
        std::string verdict = "Verdict: " + verdictWord(c.review->verdict);
        if (worst && c.review->verdict != Severity::Ok) verdict += " (" + worst->subject + ")";
        out += "<p>" + verdictSpan(c.review->verdict, htmlEscape(verdict)) + "</p>\n";
    }
    return out;
}

std::string pictureAndList(const ReportContent& c) {
    const std::string picture = c.schematicMarkup.empty()
                                    ? "<img alt=\"The regulator's schematic\" "
                                      "src=\"data:image/png;base64," +
                                          base64(c.schematicPng) + "\">"
                                    : c.schematicMarkup;
    return "<div class=\"top\">\n" + picture + "\n<pre>" + htmlEscape(c.partsList) +
           "</pre>\n</div>\n";
}

std::string billOfMaterials(const std::vector<ReportPart>& parts) {
    std::string out =
        "<h2>Bill of materials</h2>\n<table class=\"bom\">\n<tr><th>Ref</th><th>Value</th>"
        "<th>Part</th><th>Description</th><th>Buy</th></tr>\n";
    for (const ReportPart& p : parts) {
        out += "<tr><td>" + htmlEscape(p.reference) + "</td><td>" + htmlEscape(p.value) +
               "</td><td>" + htmlEscape(p.part) + "</td><td>" + htmlEscape(p.description) +
               "</td><td>" + htmlEscape(p.buy) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

std::string reviewTable(const DesignReview& review) {
    std::string out = "<h2>Review <span class=\"note\">assuming " +
                      htmlEscape(assumptionsText(review.assumptions)) +
                      "</span></h2>\n<table class=\"review\">\n";
    for (const Finding& f : review.findings) {
        const std::string severity(severityName(f.severity));
        out += "<tr class=\"finding finding-" + severity + "\" data-key=\"" + htmlEscape(f.key) +
               "\"><td class=\"badge\">" + verdictSpan(f.severity, verdictWord(f.severity)) +
               "</td><td class=\"subject\">" + htmlEscape(f.subject) + "</td><td>" +
               htmlEscape(f.text) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// Two figures a row, the first half of the list down the left, so that it takes half the
// height on the page.
std::string simulationTable(const std::vector<ReportFigure>& figures) {
    std::string out =
        "<h2>Simulation (ngspice) <span class=\"note\">each figure where the circuit settles "
        "after its input is switched on from 0 V</span></h2>\n<table class=\"simulation\">\n";
    const std::size_t rows = (figures.size() + 1) / 2;
    auto cells = [&figures](std::size_t i) {
        if (i >= figures.size()) return std::string("<td></td><td></td>");
        return "<td>" + htmlEscape(figures[i].label) + "</td><td class=\"value\">" +
               htmlEscape(figures[i].value) + "</td>";
    };
    for (std::size_t row = 0; row < rows; ++row) {
        out += "<tr>" + cells(row) + cells(row + rows) + "</tr>\n";
    }
    return out + "</table>\n";
}

}  // namespace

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
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        htmlEscape(c.title) + "</title>\n<style>" + std::string(kStyle) +
        "</style>\n</head>\n<body>\n";
    out += heading(c);
    out += pictureAndList(c);
    out += billOfMaterials(c.parts);
    if (c.review) out += reviewTable(*c.review);
    if (!c.simulation.empty()) out += simulationTable(c.simulation);
    out += "<p class=\"footer\">" + htmlEscape(c.footer) + "</p>\n</body>\n</html>\n";
    return out;
}

}  // namespace trevant

#include "review/report_content.h"

#include <cmath>
#include <cstdio>

#include "circuit/drawn_circuit.h"
#include "circuit/schematic_svg.h"
#include "console/decimal_text.h"
#include "design/compute_components.h"
#include "review/circuit_figures.h"
#include "review/design_identity.h"
#include "review/design_parts.h"
#include "review/monte_carlo_report.h"
#include "review/parts_list_text.h"
#include "review/quantity_text.h"
#include "review/report_plots.h"
#include "review/review_text.h"
#include "review/si_text.h"
#include "review/simulation_judgement.h"

namespace trevant {

namespace {

float shownTolerance(const RegulatorDesign& d) {
    return resistorTolerancePercent(d.tolerancePercent);
}

std::string numberText(double value) {
    return generalText(value, 6);  // as printf's "%g"
}

std::string q(double value, const char* unit) {
    return quantityText({value, unit});
}

// The preferred-value series the tolerance chooses.
std::string seriesName(float tolerancePercent) {
    const float t = resistorTolerancePercent(tolerancePercent);
    return t == 10 ? "E12" : t == 5 ? "E24" : "E96";
}

std::vector<ReportRow> inputRows(const ReportSources& s) {
    const RegulatorDesign& d = s.design;
    const ReviewAssumptions& a = s.review.assumptions;
    const PartClasses& c = s.parts.classes;
    return {
        {"Polarity", std::string(polarityWord(d.polarity))},
        {"Output voltage",
         numberText(d.polarity == Polarity::Negative ? -d.outputVoltage : d.outputVoltage) + " V"},
        {"Load, at most", siText(d.maxLoadCurrent, "A")},
        {"Resistors", numberText(shownTolerance(d)) + " %, " + seriesName(d.tolerancePercent)},
        {"Lowest input (parts list)", q(d.minInputVoltage, "V")},
        {"Highest input", q(a.vinMax, "V")},
        {"Ambient; junctions at most", q(a.ambient, "°C") + "; " + q(a.tjMax, "°C")},
        {"Q1 case to heatsink", q(a.caseToSink, "°C/W")},
        {"Q1, Q2 base-emitter drop", q(kBaseEmitterDrop, "V")},
        {"IC1 swing, short of a rail", q(s.parts.ic1.swingLoss, "V")},
        {"Zener, R4 tolerance", "±" + numberText(c.zenerTolerance * 100) + " %, ±" +
                                    numberText(c.potTolerance * 100) + " %"},
        {"Run at most", numberText(c.resistorDerating * 100) + " % of rated power, " +
                            numberText(c.capacitorDerating * 100) + " % of rated voltage"},
    };
}

std::vector<ReportResistor> resistorRows(const RegulatorDesign& d) {
    std::vector<ReportResistor> out;
    for (const DesignPart& p : designParts(d)) {
        if (!p.ohms || !p.target) continue;
        const double error = *p.target > 0 ? (*p.ohms / double(*p.target) - 1) * 100 : 0;
        out.push_back({std::string(p.reference), siText(*p.target, "Ω", 4), siText(*p.ohms, "Ω"),
                       std::string(p.series), percentText(error)});
    }
    return out;
}

// The value in SI units: resistors by their chosen ohms, D1 by its voltage and current.
std::string siValue(const RegulatorDesign& d, const DesignPart& p) {
    if (p.ohms) return siText(*p.ohms, "Ω");
    if (p.reference == "C1") return "100 µF";
    if (p.reference == "D1") return siText(d.zenerVoltage, "V") + ", 50 mA";
    return p.text;
}

// A heatsink for each transistor the review says needs one.
void addHeatsinks(const DesignReview& review, std::vector<ReportPart>& out) {
    int number = 0;
    for (const Finding& f : review.findings) {
        if (f.fixWhat != "heatsink of at most" || !f.fix) continue;
        const std::string part = f.subject.substr(0, f.subject.find(' '));
        out.push_back({"HS" + std::to_string(++number), "≤ " + quantityText(*f.fix), "heatsink",
                       "for " + part + ", at most " + quantityText(*f.fix) + " sink to air", "",
                       1});
    }
}

std::vector<ReportPart> partRows(const RegulatorDesign& d, const DesignReview& review) {
    std::vector<ReportPart> out;
    for (const DesignPart& part : designParts(d)) {
        const auto rating = partClass(review, part.reference);
        out.push_back({std::string(part.reference), siValue(d, part), part.part,
                       std::string(part.description), rating ? classText(*rating) : "", 1});
    }
    addHeatsinks(review, out);
    return out;
}

bool hasFinding(const DesignReview& review, std::string_view key) {
    for (const Finding& f : review.findings) {
        if (f.key == key) return true;
    }
    return false;
}

// The figures the review's own simulated findings judge, so that the verdict counts each
// fault once.
void markJudgedInReview(const DesignReview& review, std::vector<ReportFigure>& figures) {
    const auto mark = [&figures](std::size_t i) {
        if (i < figures.size()) figures[i].inReview = true;
    };
    if (hasFinding(review, "simulated-dropout")) mark(kLowInputFullLoadFigure);
    if (hasFinding(review, "simulated-regulation")) {
        mark(kLineRegulationFigure);
        mark(kLoadRegulationFigure);
    }
}

}  // namespace

std::string reportTitle(const RegulatorDesign& d) {
    // A report is only ever of a computed design, which has a polarity.
    const std::string polarity(polarityWord(d.polarity));
    return numberText(d.outputVoltage) + " V, " + numberText(d.maxLoadCurrent) + " A " + polarity +
           " regulator, " + numberText(shownTolerance(d)) + " % resistors";
}

ReportContent reportContent(const ReportSources& s) {
    ReportContent c;
    c.title = reportTitle(s.design);
    c.identifier = designIdentifier(s.design, s.review.assumptions);
    c.run = s.run;
    c.inputs = inputRows(s);
    c.resistors = resistorRows(s.design);
    c.schematicPng = s.schematicPng;
    if (const std::optional<Circuit> circuit = drawnCircuit(s.design))
        c.schematicMarkup = schematicSvgFigure(*circuit);
    c.partsList = partsListText(s.design);
    c.parts = partRows(s.design, s.review);
    c.review = &s.review;
    if (s.simulation) {
        c.simulation = judgedSimulation(*s.simulation, designVoltage(s.design.outputVoltage),
                                        s.parts.q1.pdCase);
        markJudgedInReview(s.review, c.simulation);
    }
    c.plots = reportPlots(s.design, s.review, s.parts, s.simulation);
    if (s.monteCarlo) {
        c.monteCarlo = monteCarloRows(*s.monteCarlo);
        c.monteCarloPlot = monteCarloPlot(*s.monteCarlo);
    }
    return c;
}

}  // namespace trevant

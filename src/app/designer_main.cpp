// The designer page's module for its results: `trevant design --format json` on the
// page's fields, and the drawing of the circuit the page shows beside it. The series
// files are built into the module under /drive-c, the part ratings under /trevant, as
// they lie beside a program there. The downloads come from a second module
// (designer_files_main.cpp), fetched when the first one is asked for.
#include <emscripten.h>

#include <string>

#include "app/complete_step.h"
#include "app/design_answer.h"
#include "app/designer_module.h"
#include "app/schematic_files.h"

namespace trevant::designer {
namespace {

std::string lastFigure;  // the schematic of the latest design as the page shows it

// The complete circuit's JSON and its drawing.
Answer completeFor(const RegulatorDesign& design, const DesignSettings& settings) {
    const Result<CompleteAnswer> complete =
        completeAnswer(design, settings.assumptions, ratings().value());
    if (!complete.ok()) return failing(complete.failure());
    const CompleteAnswer& a = complete.value();
    lastFigure = completeSchematicFigure(design, a.complete, a.rows).value_or("");
    return {exitstatus::kNormal, completeJson(design, a)};
}

Answer resultsFor(const std::vector<std::string>& args) {
    DesignSettings settings;
    lastFigure.clear();
    const Result<Reviewed> r = reviewed(args, settings);
    if (!r.ok()) return failing(r.failure());
    const Reviewed& d = r.value();
    if (settings.circuit == Circuit::Complete) return completeFor(d.design, settings);
    lastFigure = schematicFigure(d.design).value_or("");
    return {exitstatus::kNormal, designJson(d.design, d.review)};
}

}  // namespace
}  // namespace trevant::designer

extern "C" {

// `trevant design --format json` with these options (one a line): its exit status; the
// answer (or the refusal) is then at designerText(), designerSize() bytes long, and the
// schematic of the circuit asked for at designerFigure() (empty without a design).
EMSCRIPTEN_KEEPALIVE int designerRun(const char* options) {
    using namespace trevant::designer;
    lastAnswer() = resultsFor(argsOf(options));
    return lastAnswer().status;
}

EMSCRIPTEN_KEEPALIVE const char* designerFigure() {
    return trevant::designer::lastFigure.c_str();
}

}  // extern "C"

int main() {
    return 0;
}

#include "app/design_answer.h"

#include "review/assembly_bom.h"
#include "review/bill_of_materials.h"
#include "review/design_json.h"
#include "review/monte_carlo_report.h"
#include "review/parts_list_text.h"
#include "review/review_json.h"
#include "review/review_text.h"

namespace trevant {

std::string designJson(const RegulatorDesign& design, const DesignReview& review,
                       const MonteCarloResult* monteCarlo) {
    JsonWriter json(2);
    json.beginObject();
    writeDesignMembers(json, design);
    writeReviewMember(json, review);
    if (monteCarlo) writeMonteCarloMember(json, *monteCarlo);
    json.endObject();
    return json.text() + "\n";
}

std::string designAnswer(const RegulatorDesign& design, const DesignReview& review,
                         DesignFormat format, const MonteCarloResult* monteCarlo) {
    switch (format) {
        case DesignFormat::Json:
            return designJson(design, review, monteCarlo);
        case DesignFormat::Csv:
            return billOfMaterials(design, review);
        case DesignFormat::Bom:
            return assemblyBillOfMaterials(design, review);
        case DesignFormat::Text:
        case DesignFormat::Spice:  // the netlist comes from circuitAnswer
            break;
    }
    return partsListText(design) + "\n" + reviewText(review) +
           (monteCarlo ? "\n" + monteCarloText(*monteCarlo) : "");
}

}  // namespace trevant

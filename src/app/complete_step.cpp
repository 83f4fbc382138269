#include "app/complete_step.h"

#include "complete/complete_review.h"
#include "complete/complete_text.h"
#include "review/design_json.h"
#include "review/review_json.h"
#include "review/review_text.h"

namespace trevant {

Result<CompleteAnswer> completeAnswer(const RegulatorDesign& design,
                                      const ReviewAssumptions& assumptions,
                                      const PartRatings& ratings) {
    const auto parts = completeParts(design, ratings);
    if (auto* missing = std::get_if<std::string>(&parts)) {
        return failed("no ratings for " + *missing);
    }
    const CompleteParts& p = std::get<CompleteParts>(parts);
    CompleteAnswer answer;
    answer.complete = completeDesign(design, p, assumptions);
    answer.rows = completeRows(design, answer.complete, p.classes);
    answer.review = reviewComplete(design, answer.complete, p, assumptions);
    return answer;
}

std::string completeFormatted(const RegulatorDesign& design, const CompleteAnswer& answer,
                              DesignFormat format) {
    switch (format) {
        case DesignFormat::Json: {
            JsonWriter json(2);
            json.beginObject();
            writeDesignMembers(json, design);
            writeCompleteMembers(json, answer.complete, answer.rows);
            writeReviewMember(json, answer.review);
            json.endObject();
            return json.text() + "\n";
        }
        case DesignFormat::Csv:
            return completeBillOfMaterials(answer.rows);
        case DesignFormat::Text:
        case DesignFormat::Spice:
            break;
    }
    return completePartsText(design, answer.complete, answer.rows) + "\n" +
           reviewText(answer.review);
}

}  // namespace trevant

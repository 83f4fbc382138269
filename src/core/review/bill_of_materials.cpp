#include "review/bill_of_materials.h"

#include "review/design_parts.h"
#include "review/review_text.h"

namespace trevant {

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string billOfMaterials(const RegulatorDesign& design, const DesignReview& review) {
    std::string out = "reference,value,part,description,quantity,class\n";
    for (const DesignPart& part : designParts(design)) {
        const auto rating = partClass(review, part.reference);
        out += csvField(part.reference) + "," + csvField(part.text) + "," + csvField(part.part) +
               "," + csvField(part.description) + ",1," +
               (rating ? csvField(classText(*rating)) : std::string()) + "\n";
    }
    return out;
}

}  // namespace trevant

#pragma once

#include <string>
#include <vector>

#include "complete/complete_design.h"
#include "complete/complete_parts.h"
#include "review/design_review.h"
#include "review/json_writer.h"

namespace trevant {

// The complete design's parts list as `trevant design --circuit complete` prints it: a
// heading, one line a row (references, quantity, value, class to buy, part, what it does),
// then the input range, the output and the load.
std::string completePartsText(const RegulatorDesign& design, const CompleteDesign& complete,
                              const std::vector<CompleteRow>& rows);

// The members "circuit" ("complete") and "complete": the sizing's figures and the rows.
void writeCompleteMembers(JsonWriter& json, const CompleteDesign& complete,
                          const std::vector<CompleteRow>& rows);

// The rows as CSV: "reference,value,part,description,quantity,class", a row a line.
std::string completeBillOfMaterials(const std::vector<CompleteRow>& rows);

// The sweep's CSV for complete designs: the drawn design's columns, then "circuit",
// "passCount", "driver", "lowestInput", "heatsink" (the pass stage's, degrees C per W).
std::string completeRowHeader();
std::string completeRow(const RegulatorDesign& design, const CompleteDesign& complete,
                        const DesignReview& review);

}  // namespace trevant

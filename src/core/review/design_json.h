#pragma once

#include <string>

#include "design/regulator_design.h"
#include "review/json_writer.h"

namespace trevant {

// The JSON form of a computed design changes meaning only with a new number here.
inline constexpr int kDesignJsonSchema = 1;

// The members of a design's JSON object, in this order: "schema", "inputs" (volts, amps,
// tolerance, polarity), "record" (every field of the design record by its name), "parts"
// (R1 to R5, C1, Q1, Q2, D1, IC1 with the value shown, the chosen resistance, its target
// and the series file it came from). The caller opens and closes the object, so that
// more members can follow.
void writeDesignMembers(JsonWriter& json, const RegulatorDesign& design);

}  // namespace trevant

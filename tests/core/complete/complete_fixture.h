#pragma once

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "circuit/circuit.h"
#include "complete/complete_circuit.h"
#include "complete/complete_description.h"
#include "complete/complete_parts.h"
#include "complete/complete_review.h"
#include "review/footprints.h"
#include "review/review_fixture.h"

namespace trevant::testing {

// The complete designs the description is tried on: each polarity, one pass transistor
// and several, with and without a pre-driver.
class CompleteFixture : public ReviewFixture {
protected:
    struct Built {
        RegulatorDesign design;
        CompleteDesign complete;
        Circuit circuit;
        std::vector<CompleteRow> rows;  // its parts list
    };

    static constexpr float kCases[][2] = {{12, 2}, {-12, 2}, {9, 0.1f}, {5, 15}, {-5, 10}};

    Built completeFor(float volts, float amps) {
        Built out{designFor(volts, amps, 5), {}, {}, {}};
        const auto parts = completeParts(out.design, shippedRatings());
        EXPECT_TRUE(std::holds_alternative<CompleteParts>(parts));
        const CompleteParts& p = std::get<CompleteParts>(parts);
        out.complete = completeDesign(out.design, p, {});
        out.rows = completeRows(out.design, out.complete, p.classes);
        out.circuit = *completeDescription(out.design, out.complete, out.rows);
        chooseFootprints(out.circuit, reviewComplete(out.design, out.complete, p, {}));
        return out;
    }
};

}  // namespace trevant::testing

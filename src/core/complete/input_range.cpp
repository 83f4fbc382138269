#include "complete/input_range.h"

#include <algorithm>

#include "complete/current_limit.h"
#include "complete/pass_stage.h"
#include "review/circuit_figures.h"
#include "review/findings.h"

namespace trevant {

double capacitorClass(const CompleteDesign& c, const PartClasses& classes, double input) {
    const double need = std::max(c.vOut, input) / classes.capacitorDerating;
    for (double rating : classes.capacitorVolts) {
        if (rating >= need * (1 - 1e-9)) return rating;
    }
    return 0;
}

namespace {

bool voltagesHold(const CompleteDesign& c, const CompleteParts& p, double v) {
    const double vceo = std::min({p.pass.vceo, p.small.vceo, driverRatings(p, c.driver.size).vceo,
                                  driverRatings(p, c.preDriver.size).vceo});
    return v <= vceo && v <= p.ic1.supplyMax && v <= p.diode.vrrm &&
           capacitorClass(c, p.classes, v) > 0 && capacitorClass(c, p.classes, v) <= c.c1Volts;
}

}  // namespace

bool survivesInput(const RegulatorDesign&, const CompleteDesign& c, const CompleteParts& p,
                   const ReviewAssumptions& a, double v) {
    if (!voltagesHold(c, p, v)) return false;
    double sink = 1e9;
    // The heatsinks are named for the highest input judged; above it a larger one is needed,
    // so only what no heatsink changes counts here.
    if (!lineFits(c.limit, c.pass, c.vOut, v, kAddedTolerance, p, a, sink, 1)) return false;
    return passFits(c.pass, {c.vOut, c.iTotal}, v, p.pass, a, 1);
}

double survivableInput(const RegulatorDesign& d, const CompleteDesign& c, const CompleteParts& p,
                       const ReviewAssumptions& a) {
    return largestHolding(c.vinHigh, 100, [&](double v) { return survivesInput(d, c, p, a, v); });
}

}  // namespace trevant

#pragma once

#include <cstdint>
#include <vector>

#include "design/regulator_design.h"
#include "review/part_ratings.h"
#include "review/review_assumptions.h"

namespace trevant {

// The seed a run takes when none is given.
inline constexpr std::uint64_t kMonteCarloSeed = 1;

// One build of a design: every part drawn inside its tolerance, each uniformly (a maker
// guarantees the limits, not how parts spread inside them): R2 and R3 by the tolerance of
// their series, R4 by the potentiometer's, D1 where the circuit puts it as the review's
// corners take it (`zenerPoint`): its voltage by its tolerance, its dynamic resistance
// from none to the data sheet's most, its temperature coefficient within its range, R1 by
// its tolerance and the air from 25 °C to the ambient. The output is the review's corners'
// model, `dividerOutput`, in magnitudes.
struct MonteCarloBuild {
    double r2 = 0, r3 = 0, r4 = 0, vz = 0;
    double untrimmed = 0;            // the wiper mid-way
    double lowEnd = 0, highEnd = 0;  // R4's reach: the wiper at either end
};

// Build `index` of the run that `seed` starts: the same on every machine and in any order,
// so that a test can take any build again.
MonteCarloBuild monteCarloBuild(const RegulatorDesign& design, const PartClasses& classes,
                                const ReviewAssumptions& assumptions, std::uint64_t seed,
                                std::uint64_t index);

// What N builds come to.
struct MonteCarloResult {
    std::uint64_t builds = 0;
    std::uint64_t seed = 0;
    double designVolts = 0;  // V
    // How many builds' untrimmed outputs lie within 1, 2 and 5 % of V, and how many R4 can
    // trim to V.
    std::uint64_t within1 = 0, within2 = 0, within5 = 0, trimmable = 0;
    double lowest = 0, highest = 0;  // the untrimmed outputs' extremes
    // The untrimmed outputs counted in bins `binWidth` volts wide from `binStart`.
    double binStart = 0, binWidth = 0;
    std::vector<std::uint64_t> histogram;
};

MonteCarloResult monteCarlo(const RegulatorDesign& design, const PartClasses& classes,
                            const ReviewAssumptions& assumptions, std::uint64_t builds,
                            std::uint64_t seed = kMonteCarloSeed);

// A share of the builds in percent.
double sharePercent(const MonteCarloResult& result, std::uint64_t count);

}  // namespace trevant

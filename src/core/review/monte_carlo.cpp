#include "review/monte_carlo.h"

#include <algorithm>
#include <cmath>

#include "review/circuit_figures.h"

namespace trevant {

namespace {

// SplitMix64: a counter-based generator, so that build i part k needs no other draw.
std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A draw from -1 to 1 for part `part` of build `index`.
double draw(std::uint64_t seed, std::uint64_t index, std::uint64_t part) {
    const std::uint64_t bits = mixed(mixed(seed ^ mixed(index)) + part);
    return double(bits >> 11) * 0x1.0p-53 * 2 - 1;
}

bool within(double output, double v, double share) {
    return std::fabs(output - v) <= share * v;
}

// Bins half a percent of V wide over the outputs' range (one percent past a spread of
// ±10 %), from a whole number of bins below V.
void fillHistogram(MonteCarloResult& r, const std::vector<double>& outputs) {
    const double v = r.designVolts;
    const double spread = std::max(r.highest - v, v - r.lowest) / v;
    r.binWidth = v * (spread > 0.1 ? 0.01 : 0.005);
    r.binStart = v - std::ceil((v - r.lowest) / r.binWidth + 1e-9) * r.binWidth;
    const auto bins = std::size_t(std::ceil((r.highest - r.binStart) / r.binWidth + 1e-9));
    r.histogram.assign(std::max<std::size_t>(bins, 1), 0);
    for (const double out : outputs) {
        const auto bin = std::size_t(std::max(0.0, (out - r.binStart) / r.binWidth));
        ++r.histogram[std::min(bin, r.histogram.size() - 1)];
    }
}

}  // namespace

MonteCarloBuild monteCarloBuild(const RegulatorDesign& d, const PartClasses& c,
                                const ReviewAssumptions& a, std::uint64_t seed,
                                std::uint64_t index) {
    const double t = resistorToleranceFraction(d.tolerancePercent);
    // A share from 0 to 1 of a range, for the zener's figures.
    const auto share = [&](std::uint64_t part) { return (draw(seed, index, part) + 1) / 2; };
    MonteCarloBuild b;
    b.r2 = d.r2Value * (1 + t * draw(seed, index, 0));
    b.r3 = d.r3Value * (1 + t * draw(seed, index, 1));
    b.r4 = d.r4Value * (1 + c.potTolerance * draw(seed, index, 2));
    const double vz = d.zenerVoltage;
    const TempcoRange tempco = zenerTempcoRange(c, vz);
    ZenerCase z;
    z.vz25 = vz * (1 + c.zenerTolerance * draw(seed, index, 3));
    z.tempco = tempco.low + (tempco.high - tempco.low) * share(4);
    z.rz = zenerRz(c, vz) * share(5);
    z.r1 = d.r1Value * (1 + t * draw(seed, index, 6));
    z.air = 25 + (a.ambient - 25) * share(7);
    b.vz = zenerPoint(z, c, 2 * vz).vz;
    b.untrimmed = dividerOutput(d.polarity, b.vz, b.r2, b.r3, b.r4, 0.5);
    const double atR3 = dividerOutput(d.polarity, b.vz, b.r2, b.r3, b.r4, 0);
    const double atR2 = dividerOutput(d.polarity, b.vz, b.r2, b.r3, b.r4, 1);
    b.lowEnd = std::min(atR3, atR2);
    b.highEnd = std::max(atR3, atR2);
    return b;
}

MonteCarloResult monteCarlo(const RegulatorDesign& d, const PartClasses& c,
                            const ReviewAssumptions& a, std::uint64_t builds, std::uint64_t seed) {
    MonteCarloResult r;
    r.builds = builds;
    r.seed = seed;
    r.designVolts = designVoltage(d.outputVoltage);
    const double v = r.designVolts;
    std::vector<double> outputs;
    outputs.reserve(builds);
    r.lowest = INFINITY;
    r.highest = -INFINITY;
    for (std::uint64_t i = 0; i < builds; ++i) {
        const MonteCarloBuild b = monteCarloBuild(d, c, a, seed, i);
        r.within1 += within(b.untrimmed, v, 0.01);
        r.within2 += within(b.untrimmed, v, 0.02);
        r.within5 += within(b.untrimmed, v, 0.05);
        r.trimmable += b.lowEnd <= v && v <= b.highEnd;
        r.lowest = std::min(r.lowest, b.untrimmed);
        r.highest = std::max(r.highest, b.untrimmed);
        outputs.push_back(b.untrimmed);
    }
    if (builds == 0) {
        r.lowest = r.highest = v;
    }
    fillHistogram(r, outputs);
    return r;
}

double sharePercent(const MonteCarloResult& r, std::uint64_t count) {
    return r.builds == 0 ? 0.0 : 100.0 * double(count) / double(r.builds);
}

}  // namespace trevant

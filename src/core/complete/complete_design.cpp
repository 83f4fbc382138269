#include "complete/complete_design.h"

#include <algorithm>

#include "complete/compensation.h"
#include "complete/current_limit.h"
#include "complete/input_range.h"
#include "complete/pass_stage.h"
#include "complete/preferred_values.h"
#include "review/circuit_figures.h"
#include "review/findings.h"

namespace trevant {

using namespace completeassumption;

namespace {

// The pre-driver's emitter load, R13: enough that Q4 conducts and drains leakage, and so
// little that Q2 carries R5's current itself at no load (else the drive reaches the pass
// stage through R13 alone, a high output resistance at light load).
constexpr double kPreDriverLoadAmps = 0.2e-3;

// Q2's base current, and R5's, for a current through the pass stage.
double passDrive(const RegulatorDesign& d, const CompleteDesign& c, const CompleteParts& p,
                 double current) {
    const double share = shareOf(c.pass, current);
    const double r5 = d.r5Value > 0 ? (c.vOut + kBaseEmitterDrop) / d.r5Value : 0;
    return c.pass.count * share / lowestGain(p.pass, share) + r5;
}

int stageCount(const CompleteDesign& c) {
    return c.preDriver.part.empty() ? 2 : 3;
}

// The most current and the most power the driver sees, at full load and along the limit's
// line down to a short; `drops` is what lies between its emitter and the output.
struct DriverDuty {
    double current = 0, power = 0;
};

DriverDuty driverDuty(const RegulatorDesign& d, const CompleteDesign& c, const CompleteParts& p,
                      double drops, double gain) {
    DriverDuty duty;
    const auto at = [&](double v, double current) {
        const double drive = passDrive(d, c, p, current) / gain;
        duty.current = std::max(duty.current, drive);
        duty.power = std::max(duty.power, std::max(c.vinHigh - v - drops, 0.0) * drive);
    };
    at(c.vOut, c.iTotal);
    for (int i = 0; i <= 10; ++i) at(c.vOut * i / 10, limitAt(c.limit, c.vOut * i / 10, 0));
    return duty;
}

void sizeDrivers(const RegulatorDesign& d, const CompleteParts& p, const ReviewAssumptions& a,
                 CompleteDesign& c) {
    const DriverDuty duty = driverDuty(d, c, p, kBaseEmitterDrop, 1);
    c.driver = driverStage(duty.current, duty.power, p, a);
    c.preDriver = {};
    c.preDriverLoadOhms = 0;
    const double gain = lowestGain(driverRatings(p, c.driver.size), duty.current);
    if (c.driver.size == DriverSize::Small || duty.current / gain <= kOpAmpDrive) return;
    c.preDriverLoadOhms = e12Down(kBaseEmitterDrop / kPreDriverLoadAmps);
    DriverDuty pre = driverDuty(d, c, p, 2 * kBaseEmitterDrop, gain);
    pre.current += kBaseEmitterDrop / c.preDriverLoadOhms;
    pre.power += c.vinHigh * kBaseEmitterDrop / c.preDriverLoadOhms;
    c.preDriver = driverStage(pre.current, pre.power, p, a);
}

// The fewest pass transistors that carry the full load and survive the limit's line.
void sizeStages(const RegulatorDesign& d, const CompleteParts& p, const ReviewAssumptions& a,
                CompleteDesign& c) {
    const double t = kAddedTolerance;
    for (int n = 1; n <= kMostPass; ++n) {
        PassStage s = passStage(n, c.iTotal, c.vOut, c.vinHigh, p.pass, a);
        if (!passFits(s, {c.vOut, c.iTotal}, c.vinHigh, p.pass, a) && n < kMostPass) continue;
        double sink = s.sink;
        CurrentLimit l = sizeLimit(s, c.iTotal, c.vOut, c.vinHigh, t, p, a, sink);
        if (!l.survives && n < kMostPass) continue;
        s.sink = sink;
        c.pass = s;
        c.limit = l;
        break;
    }
    sizeDrivers(d, p, a, c);
}

double lowestInput(const CompleteDesign& c, const CompleteParts& p) {
    return c.vOut + c.iTotal * c.limit.senseOhms + c.pass.shareHigh * c.pass.emitterOhms +
           stageCount(c) * kStageDrop + p.ic1.swingLoss;
}

double chainGain(const CompleteDesign& c, const CompleteParts& p) {
    double gain = lowestGain(p.pass, c.pass.shareHigh);
    for (const DriverStage* s : {&c.driver, &c.preDriver}) {
        if (!s->part.empty()) gain *= lowestGain(driverRatings(p, s->size), s->current);
    }
    return gain;
}

void sizeStartUp(const CompleteParts& p, CompleteDesign& c) {
    const double drops = stageCount(c) * kBaseEmitterDrop;
    const double current = std::max(50e-6, kStartShare * c.iTotal / chainGain(c, p));
    c.startOhms = e12Down((c.lowestInput - drops) / current);
    c.startSink = (c.vinHigh - c.vOut - drops) / c.startOhms;
}

}  // namespace

std::variant<CompleteParts, std::string> completeParts(const RegulatorDesign& design,
                                                       const PartRatings& ratings) {
    const bool negative = design.polarity == Polarity::Negative;
    const std::string small = negative ? "2N3906" : "2N3904";
    const std::string medium = negative ? "BD140" : "BD139";
    const std::string large = negative ? "TIP42C" : "TIP41C";
    for (const std::string& name : {design.q1PartNumber, small, medium, large}) {
        if (!ratings.transistors.count(name)) return name;
    }
    const auto ic1 = ratings.opAmps.find(kOpAmpPartNumber);
    if (ic1 == ratings.opAmps.end()) return std::string(kOpAmpPartNumber);
    const auto diode = ratings.diodes.find("1N4001");
    if (diode == ratings.diodes.end()) return std::string("1N4001");
    return CompleteParts{ratings.transistors.find(design.q1PartNumber)->second,
                         ratings.transistors.find(small)->second,
                         ratings.transistors.find(medium)->second,
                         ratings.transistors.find(large)->second,
                         ic1->second,
                         diode->second,
                         ratings.classes,
                         design.q1PartNumber,
                         small,
                         medium,
                         large};
}

CompleteDesign completeDesign(const RegulatorDesign& d, const CompleteParts& p,
                              const ReviewAssumptions& a) {
    CompleteDesign c;
    c.negative = d.polarity == Polarity::Negative;
    const CircuitFigures f = circuitFigures(d, p.pass, a);
    c.vOut = f.vOut;
    c.iTotal = f.iQ1;
    // Judged at the review's highest input, or at the lowest the design works from where
    // that is higher; the sizing moves the lowest input a little, so it is sized again.
    c.vinHigh = a.vinMax;
    for (int round = 0; round < 4; ++round) {
        sizeStages(d, p, a, c);
        c.lowestInput = lowestInput(c, p);
        if (c.lowestInput <= c.vinHigh + 1e-9 || !c.limit.survives) break;
        c.vinHigh = c.lowestInput;
    }
    c.compensation = sizeCompensation(d, c, p);
    sizeStartUp(p, c);
    c.c1Volts = capacitorClass(c, p.classes, c.vinHigh);
    c.highestInput = survivableInput(d, c, p, a);
    return c;
}

}  // namespace trevant

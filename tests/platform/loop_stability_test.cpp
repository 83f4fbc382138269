// The loop's stability as ngspice measures it: the circuit as drawn oscillates, the same
// netlist compensated as a careful designer would does not, and the op-amp model without
// a bandwidth could not have told the two apart.
#include "platform/loop_stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/review/review_fixture.h"
#include "review/circuit_figures.h"
#include "review/netlist.h"

namespace trevant {
namespace {

struct Row {
    float volts, amps, tolerance;  // a negative voltage is a negative design
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.volts << " V, " << r.amps << " A, " << r.tolerance << " %";
}

constexpr Row kDesigns[] = {{12, 2, 5}, {-12, 2, 5}, {5, 15, 1}, {-5, 10, 1}};

class LoopStabilityOfDesigns : public testing::ReviewFixture,
                               public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        const Row row = GetParam();
        design = designFor(row.volts, row.amps, row.tolerance);
        const ReviewAssumptions assumptions;
        const CircuitFigures f =
            circuitFigures(design, transistor(design.q1PartNumber), assumptions);
        const double lowest = lowestInput(design, f, opAmp(), assumptions.vinMax);
        corners =
            loopCorners(design, {float(lowest), float(assumptions.vinMax), kC1EsrLow, kC1EsrHigh});
    }

    const TransistorRatings& transistor(const std::string& part) {
        return shippedRatings().transistors.at(part);
    }
    static const OpAmpRatings& opAmp() { return shippedRatings().opAmps.at("NE531N"); }

    LoopStability measured(double compensation, bool dcOpAmp = false) {
        static const std::string models = testing::shippedModels();
        const std::string netlist = spiceNetlist(design, {.models = models, .dcOpAmp = dcOpAmp});
        const LoopStabilityRun run = simulateLoopStability(netlist, design, corners, compensation);
        EXPECT_EQ(run.status, SpiceRun::Status::Ran) << run.errors;
        EXPECT_EQ(run.missing, "");
        return run.stability.value_or(LoopStability{});
    }

    RegulatorDesign design;
    std::vector<LoopCorner> corners;
};

// As drawn (IC1's compensation pins open) some corner has a negative phase margin: the
// loop oscillates. With the capacitor worked out from that measurement for 50 degrees,
// measured again, every corner keeps more than 45 degrees.
TEST_P(LoopStabilityOfDesigns, DrawnOscillatesAndCompensatedIsStable) {
    const LoopStability drawn = measured(0);
    ASSERT_EQ(drawn.corners.size(), 72u);
    EXPECT_LT(drawn.worstCorner().margins->phaseMargin, 0)
        << cornerName(design, drawn.worstCorner().corner);

    const std::optional<double> fix = compensationFor(drawn, 50);
    ASSERT_TRUE(fix);
    const LoopStability compensated = measured(*fix);
    ASSERT_EQ(compensated.corners.size(), 72u);
    EXPECT_GT(compensated.worstCorner().margins->phaseMargin, 45)
        << *fix << " F: " << cornerName(design, compensated.worstCorner().corner);
}

// Each corner's operating-point search starts near where the design regulates, which
// spares most of its work; the point it finds is the one found from nothing, so every
// corner's margin is the same either way (to the solver's tolerance).
TEST_P(LoopStabilityOfDesigns, WhereTheSearchStartsMovesNoMargin) {
    static const std::string models = testing::shippedModels();
    const std::string netlist = spiceNetlist(design, {.models = models});
    std::vector<std::string> decks = loopStabilityDecks(netlist, design, corners, 0);
    const LoopStabilityRun started = loopStabilityFrom(runNgspiceSideBySide(decks), corners, 0);
    for (std::string& deck : decks) {
        const std::size_t at = deck.find("\n.nodeset ");
        ASSERT_NE(at, std::string::npos);
        deck.erase(at, deck.find('\n', at + 1) - at);
    }
    const LoopStabilityRun fromNothing = loopStabilityFrom(runNgspiceSideBySide(decks), corners, 0);
    ASSERT_TRUE(started.stability && fromNothing.stability) << started.errors << fromNothing.errors;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const auto& a = started.stability->corners[k].margins;
        const auto& b = fromNothing.stability->corners[k].margins;
        SCOPED_TRACE(cornerName(design, corners[k]));
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            EXPECT_NEAR(a->phaseMargin, b->phaseMargin, 0.1);
        }
    }
}

// The op-amp that answers at once, as the simulation first modelled IC1 (with C1 an
// ideal capacitor, as it then was): its loop keeps its gain up to where only the
// transistors' own lag ends it, and crosses over above 1 MHz, against the kilohertz of
// the loop with a real op-amp. The transient that judged that model, in steps of 50 us,
// could show nothing above 10 kHz, so whatever its margin there, nothing could show.
TEST_P(LoopStabilityOfDesigns, WithoutBandwidthTheModelCouldNotSeeIt) {
    static const std::string models = testing::shippedModels();
    const std::string ideal = spiceNetlist(design, {.models = models, .dcOpAmp = true});
    const LoopCorner nominal{corners[61]};  // full load, highest input, wiper mid-way
    const SpiceRun run = runNgspice(loopGainDeck(ideal, design, {nominal}, 0, 0));
    ASSERT_EQ(run.status, SpiceRun::Status::Ran) << run.errors;
    const auto margins =
        loopMargins(combinedLoopGain(run.files.at("loop_0_v.data"), run.files.at("loop_0_i.data")));
    ASSERT_TRUE(margins);
    EXPECT_GT(margins->crossover, 1e6);
    const LoopStability drawn = measured(0);
    ASSERT_EQ(drawn.corners.size(), 72u);
    ASSERT_TRUE(drawn.corners[61].margins);
    EXPECT_LT(drawn.corners[61].margins->crossover, margins->crossover / 3);
}

// The same margins measured elsewhere in the loop, on the netlist as written: opened
// between Q1's emitter and the output, which every path of the loop passes as it passes
// IC1's output, with its own two injections there. One loop gives one loop gain wherever
// it is opened; the two agree within 10 degrees at the worst corner and at full load, the
// highest input, the wiper mid-way, the low-ESR C1 and IC1 as modelled.
TEST_P(LoopStabilityOfDesigns, MarginsAgreeWhenTheLoopIsOpenedAtTheOutput) {
    const LoopStability drawn = measured(0);
    ASSERT_EQ(drawn.corners.size(), 72u);
    static const std::string models = testing::shippedModels();
    std::string netlist = spiceNetlist(design, {.models = models});
    const std::string q1 = "driver_emitter out " + design.q1PartNumber + "\n";
    const std::size_t at = netlist.find(q1);
    ASSERT_NE(at, std::string::npos);
    netlist.replace(at, q1.size(),
                    "driver_emitter q1_emitter " + design.q1PartNumber +
                        "\nVOPEN out q1_emitter 0\nIOPEN 0 out DC 0 AC 0\n");
    netlist.resize(netlist.rfind(kNetlistAnalysis));
    for (const std::size_t k : {drawn.worst, std::size_t(61)}) {
        const CornerLoop& c = drawn.corners.at(k);
        SCOPED_TRACE(cornerName(design, c.corner));
        ASSERT_TRUE(c.margins);
        const double vin = design.polarity == Polarity::Negative ? -c.corner.input : c.corner.input;
        const SpiceRun run = runNgspice(
            netlist + ".control\nset wr_singlescale\nalterparam vin=" + spiceNumber(vin) +
            "\nalterparam iload=" + spiceNumber(c.corner.load) + "\nalterparam wiper=" +
            spiceNumber(c.corner.wiper) + "\nalterparam esr=" + spiceNumber(c.corner.esr) +
            "\nalterparam ic1scale=" + spiceNumber(c.corner.opAmpScale) +
            "\nreset\nalter vopen acmag=1\nac dec 20 1 100meg\n"
            "let tv = -v(q1_emitter)/v(out)\nwrdata v.data tv\n"
            "alter vopen acmag=0\nalter iopen acmag=1\nac dec 20 1 100meg\n"
            "let ti = i(vopen)/(1-i(vopen))\nwrdata i.data ti\nquit 0\n.endc\n.end\n");
        ASSERT_EQ(run.status, SpiceRun::Status::Ran) << run.errors;
        const auto there =
            loopMargins(combinedLoopGain(run.files.at("v.data"), run.files.at("i.data")));
        ASSERT_TRUE(there);
        EXPECT_NEAR(there->phaseMargin, c.margins->phaseMargin, 10);
        EXPECT_NEAR(std::log10(there->crossover), std::log10(c.margins->crossover), 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, LoopStabilityOfDesigns, ::testing::ValuesIn(kDesigns),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             const Row& r = info.param;
                             return std::string(r.volts < 0 ? "Negative" : "Positive") +
                                    std::to_string(int(std::fabs(r.volts))) + "V" +
                                    std::to_string(int(r.amps)) + "A";
                         });

}  // namespace
}  // namespace trevant

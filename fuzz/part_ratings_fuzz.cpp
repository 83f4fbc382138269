// A ratings file as someone might edit it. Beyond not crashing: a transistor the parser
// takes has a gain above zero and a safe current of zero or more at every current and
// voltage, and a review that holds two designs to it states no figure, limit or fix that
// is not a number, and a sentence for every finding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "review/design_review.h"
#include "review/part_ratings.h"

namespace {

using namespace trevant;

std::string shipped(const char* name) {
    std::ifstream in(std::string(TREVANT_FUZZ_PARTS_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The op-amp and the classes every design uses, as shipped.
const OpAmpRatings& opAmp() {
    static const OpAmpRatings ratings =
        std::get<OpAmpRatings>(parseOpAmpRatings(shipped("NE531N.txt")));
    return ratings;
}

const PartClasses& classes() {
    static const PartClasses c = std::get<PartClasses>(parsePartClasses(shipped("classes.txt")));
    return c;
}

RegulatorDesign design(float volts, float amps, float r1, float r2, float r4, float r5) {
    RegulatorDesign d;
    d.outputVoltage = volts;
    d.maxLoadCurrent = amps;
    d.tolerancePercent = 5;
    d.polarity = Polarity::Positive;
    d.minInputVoltage = volts + 3;
    d.zenerVoltage = volts / 2;
    d.r1Value = r1;
    d.r2Value = d.r3Value = r2;
    d.r4Value = r4;
    d.r5Value = r5;
    return d;
}

bool isNumber(const Quantity& q) {
    return !std::isnan(q.value);
}

void checkReview(const TransistorRatings& t) {
    const ReviewedParts parts{t, t, opAmp(), classes()};
    for (const RegulatorDesign& d :
         {design(12, 2, 120, 150000, 200000, 13000), design(5, 15, 49.9f, 61900, 100000, 5760)}) {
        const DesignReview review = reviewDesign(d, parts, {});
        if (review.findings.empty() || !review.worst()) std::abort();
        for (const Finding& f : review.findings) {
            if (!isNumber(f.figure) || (f.limit && !isNumber(*f.limit))) std::abort();
            if ((f.fix && !isNumber(*f.fix)) || f.text.empty()) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)parseOpAmpRatings(text);
    (void)parsePartClasses(text);
    (void)parseDiodeRatings(text);
    const auto parsed = parseTransistorRatings(text);
    const auto* t = std::get_if<TransistorRatings>(&parsed);
    if (!t) return 0;
    for (double at = 1e-6; at < 1e4; at *= 3.7) {
        const double gain = lowestGain(*t, at);
        if (!(gain > 0)) std::abort();
        if (!(safeCurrent(*t, at) >= 0)) std::abort();
    }
    checkReview(*t);
    return 0;
}

#include "review/design_identity.h"

#include <cstdint>
#include <cstdio>

#include "review/quantity_text.h"

namespace trevant {

std::string designIdentifier(const RegulatorDesign& d, const ReviewAssumptions& a) {
    const std::string inputs = std::string(polarityLetter(d.polarity)) + "|" +
                               plainNumber(d.outputVoltage) + "|" + plainNumber(d.maxLoadCurrent) +
                               "|" + plainNumber(d.tolerancePercent) + "|" + plainNumber(a.vinMax) +
                               "|" + plainNumber(a.ambient) + "|" + plainNumber(a.tjMax) + "|" +
                               plainNumber(a.caseToSink);
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : inputs) hash = (hash ^ c) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "TRV-%04X-%04X", unsigned(hash >> 16),
                  unsigned(hash & 0xFFFF));
    return text;
}

}  // namespace trevant

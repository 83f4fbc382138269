#include "results/resistor_text.h"

namespace trevant {

namespace {

// The product is taken in double on the single operands and rounded back to single
// before it is printed: 4700 * 0.001f shows as 4.7, 999 * 0.001f as .9990001.
float scaled(float ohms, float factor) {
    return static_cast<float>(static_cast<double>(ohms) * static_cast<double>(factor));
}

}  // namespace

ResistorScale scaleResistor(float ohms) {
    if (ohms < 999.0f) return {ohms, ""};
    if (ohms <= 999999.0f) return {scaled(ohms, 0.001f), "K"};
    if (ohms < 22100000.0f) return {scaled(ohms, 0.000001f), "M"};
    return {ohms, ""};
}

}  // namespace trevant

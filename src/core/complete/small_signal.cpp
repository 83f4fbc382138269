#include "complete/small_signal.h"

#include <cmath>
#include <numbers>

namespace trevant {

using namespace smallsignal;
using Complex = std::complex<double>;

namespace {

Complex parallel(Complex a, Complex b) {
    return a * b / (a + b);
}

Complex opAmpGain(const SmallSignalCorner& c, Complex s) {
    const double gbw =
        kOpenBandwidth * kOwnCapacitance / (kOwnCapacitance + kPinCompensation) * c.opAmpScale;
    const double dominant = 2 * std::numbers::pi * gbw / kOpAmpGain;
    const double second = 2 * std::numbers::pi * kSecondPole * c.opAmpScale;
    return kOpAmpGain / ((1.0 + s / dominant) * (1.0 + s / second));
}

// The follower from IC1's output to the output: the pass stage's output resistance, turning
// inductive as its gain falls, into C1 (with its series resistance) and the load.
Complex follower(const SmallSignalCorner& c, Complex s) {
    const Complex gainInverse = 1.0 / c.passGain + s / (2 * std::numbers::pi * kPassFt);
    const Complex source = c.outputOhms + c.driveOhms * gainInverse;
    Complex load = c.esr + 1.0 / (s * c.c1);
    if (c.load > 0) load = parallel(load, c.load);
    return load / (load + source);
}

}  // namespace

// Positive: the reference (R1 from the output, D1 to common) on the non-inverting input,
// the wiper through the input resistor on the inverting one, C2 from the output to it.
// Negative: the reference (D1 from the output, R1 to common) through the input resistor on
// the inverting input with C2, the wiper on the non-inverting input with C3 to common.
Complex smallSignalGain(const SmallSignalCorner& c, double hertz) {
    const Complex s(0, 2 * std::numbers::pi * hertz);
    const Complex a = opAmpGain(c, s);
    const Complex h = follower(c, s);
    const Complex zc = 1.0 / (s * c.c2);
    const double zenerShare = kZenerOhms / (c.r1 + kZenerOhms);
    if (!c.negative) {
        const double rth = c.wiperOhms + c.inputOhms;
        const Complex inverting = c.beta * zc / (rth + zc);
        return a * h * (inverting - zenerShare) / (1.0 + a * rth / (rth + zc));
    }
    const Complex inverting = (1 - zenerShare) * zc / (c.inputOhms + zc);
    const Complex zw = c.c3 > 0 ? 1.0 / (s * c.c3) : Complex(1e30, 0);
    const Complex nonInverting = c.beta * zw / (c.wiperOhms + zw);
    return a * h * (inverting - nonInverting) / (1.0 + a * c.inputOhms / (c.inputOhms + zc));
}

SmallSignalMargin smallSignalMargin(const SmallSignalCorner& c) {
    constexpr int kPerDecade = 24;
    SmallSignalMargin worst{360, 0};
    double unwrapped = 0, lastArg = 0;
    double lastMagnitude = 0, lastHertz = 0;
    for (int i = 0; i <= 10 * kPerDecade; ++i) {
        const double hertz = 0.01 * std::pow(10.0, double(i) / kPerDecade);
        const Complex t = smallSignalGain(c, hertz);
        const double arg = std::arg(t);
        if (i > 0) {
            double step = arg - lastArg;
            while (step > std::numbers::pi) step -= 2 * std::numbers::pi;
            while (step < -std::numbers::pi) step += 2 * std::numbers::pi;
            unwrapped += step;
        } else {
            unwrapped = arg;
        }
        lastArg = arg;
        const double magnitude = std::abs(t);
        if (i > 0 && lastMagnitude >= 1 && magnitude < 1) {
            const double margin = 180 + unwrapped * 180 / std::numbers::pi;
            if (margin < worst.degrees) worst = {margin, std::sqrt(hertz * lastHertz)};
        }
        lastMagnitude = magnitude;
        lastHertz = hertz;
    }
    return worst;
}

}  // namespace trevant

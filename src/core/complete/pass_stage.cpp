#include "complete/pass_stage.h"

#include <algorithm>
#include <cmath>

#include "complete/preferred_values.h"

namespace trevant {

using namespace completeassumption;

double junctionRise(const TransistorRatings& part, const ReviewAssumptions& a) {
    return std::min(a.tjMax, part.tjMax) - a.ambient;
}

PassStage passStage(int count, double current, double vOut, double vinHigh,
                    const TransistorRatings& pass, const ReviewAssumptions& a) {
    PassStage s;
    s.count = count;
    if (count > 1) {
        const double spread = kVbeSpread * (count - 1) / count;
        s.emitterOhms = e12Up(spread / (kShareAllowance * current / count));
    }
    s.shareHigh = shareOf(s, current);
    s.emitterPower = s.shareHigh * s.shareHigh * s.emitterOhms;
    s.power = std::max(vinHigh - vOut, 0.0) * current;
    s.sink = passSink(s, {vOut, current}, vinHigh, pass, a);
    return s;
}

double shareOf(const PassStage& s, double current) {
    if (s.count <= 1 || s.emitterOhms <= 0) return current;
    return current / s.count + kVbeSpread * (s.count - 1) / (s.count * s.emitterOhms);
}

bool passFits(const PassStage& s, const PassPoint& p, double vinHigh, const TransistorRatings& pass,
              const ReviewAssumptions& a, double share) {
    const double vce = std::max(vinHigh - p.vOut, 0.0);
    const double most = shareOf(s, p.current);
    const double conduction = vce * most * (pass.thetaJc + a.caseToSink);
    return most <= pass.icMax && most <= safeCurrent(pass, vce) &&
           conduction <= share * junctionRise(pass, a);
}

double passSink(const PassStage& s, const PassPoint& p, double vinHigh,
                const TransistorRatings& pass, const ReviewAssumptions& a) {
    const double vce = std::max(vinHigh - p.vOut, 0.0);
    const double total = vce * p.current;
    const double own = vce * shareOf(s, p.current) * (pass.thetaJc + a.caseToSink);
    if (total <= 1e-9) return 1e9;
    return (junctionRise(pass, a) - own) / total;
}

const TransistorRatings& driverRatings(const CompleteParts& p, DriverSize size) {
    return size == DriverSize::Small ? p.small : size == DriverSize::Medium ? p.medium : p.large;
}

DriverStage driverStage(double current, double power, const CompleteParts& parts,
                        const ReviewAssumptions& a) {
    DriverStage d;
    d.current = current;
    d.power = power;
    const auto inAir = [&](const TransistorRatings& r) {
        return current <= r.icMax && r.thetaJa > 0 && power * r.thetaJa <= junctionRise(r, a);
    };
    const auto onSink = [&](const TransistorRatings& r) {
        return junctionRise(r, a) / std::max(power, 1e-9) - r.thetaJc - a.caseToSink;
    };
    for (DriverSize size : {DriverSize::Small, DriverSize::Medium, DriverSize::Large}) {
        const TransistorRatings& r = driverRatings(parts, size);
        d.size = size;
        d.part = size == DriverSize::Small    ? parts.smallName
                 : size == DriverSize::Medium ? parts.mediumName
                                              : parts.largeName;
        if (inAir(r)) return d;
        // A TO-92 takes no practical heatsink: the small part is judged in free air alone.
        if (size != DriverSize::Small && current <= r.icMax && onSink(r) >= 1) {
            d.sink = onSink(r);
            return d;
        }
    }
    d.sink = onSink(parts.large);
    return d;
}

}  // namespace trevant

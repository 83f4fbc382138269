// A series file's bytes and a target, against a plain model of the file and the searches:
// the first record that is no resistance refuses the file; otherwise the scan ends at the
// first record that, as a single, lies above the target, the potentiometer takes that
// value, and a resistor takes it or the record before, whichever is nearer (the lower on a
// tie, the target itself when the lower one equals it). Half the inputs are made into
// ascending series first, so that the searches themselves get exercised.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "design/record_file.h"
#include "design/standard_value_file.h"
#include "design/standard_value_search.h"

namespace {

using trevant::SeriesProblem;

void check(bool ok) {
    if (!ok) std::abort();
}

bool fitsASingle(double v) {
    return std::isfinite(v) && v > 0 && v <= std::numeric_limits<float>::max() &&
           static_cast<float>(v) != 0;
}

std::string bytesOf(const std::vector<double>& values) {
    std::string bytes(values.size() * 8, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(values[i]);
        for (int b = 0; b < 8; ++b) bytes[i * 8 + b] = static_cast<char>(bits >> (8 * b));
    }
    return bytes;
}

// Records as a file of `bytes` gives them: the last one zero-padded.
std::vector<double> recordsOf(std::string bytes) {
    bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
    std::vector<double> values(bytes.size() / 8);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = (bits << 8) | static_cast<unsigned char>(bytes[i * 8 + b]);
        values[i] = std::bit_cast<double>(bits);
    }
    return values;
}

struct Expected {
    std::optional<SeriesProblem> problem;
    float value = 0;
};

Expected modelFirstAbove(const std::vector<double>& v, float t, std::size_t& k) {
    if (v.empty()) return {SeriesProblem::Empty};
    for (k = 0; k < v.size(); ++k) {
        if (static_cast<float>(v[k]) > t) return {std::nullopt, static_cast<float>(v[k])};
    }
    return {SeriesProblem::NoValueAbove};
}

Expected modelNearest(const std::vector<double>& v, float t) {
    std::size_t k = 0;
    Expected above = modelFirstAbove(v, t, k);
    if (above.problem) return above;
    if (k == 0) return {SeriesProblem::BadRecordNumber};
    const float hi = above.value;
    const float lo = static_cast<float>(v[k - 1]);
    if (lo == t) return {std::nullopt, t};
    const auto dhi = static_cast<float>(double(hi) - double(t));
    const auto dlo = static_cast<float>(double(t) - double(lo));
    return {std::nullopt, dhi < dlo ? hi : lo};
}

void compare(const trevant::SeriesValue& got, const Expected& expected) {
    check(got.error.has_value() == expected.problem.has_value());
    if (got.error) {
        check(got.error->problem == *expected.problem);
    } else {
        check(std::bit_cast<std::uint32_t>(got.value) ==
              std::bit_cast<std::uint32_t>(expected.value));
    }
}

float targetFor(FuzzedDataProvider& in, const std::vector<double>& values) {
    if (!values.empty() && in.ConsumeBool()) {
        // At or a few steps beside a value of the file, where rounding decides.
        float t = static_cast<float>(
            values[in.ConsumeIntegralInRange<std::size_t>(0, values.size() - 1)]);
        for (int steps = in.ConsumeIntegralInRange<int>(-3, 3); steps != 0;
             steps += steps < 0 ? 1 : -1) {
            t = std::nextafter(t, steps < 0 ? -INFINITY : INFINITY);
        }
        return t;
    }
    return in.ConsumeFloatingPoint<float>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool asSeries = in.ConsumeBool();
    const std::size_t t0 = in.remaining_bytes() >= 16 ? 16 : in.remaining_bytes();
    std::vector<std::uint8_t> targetBytes = in.ConsumeBytes<std::uint8_t>(t0);
    std::string bytes = in.ConsumeRemainingBytesAsString();
    if (asSeries) {
        std::vector<double> values = recordsOf(bytes);
        for (double& v : values) v = std::isfinite(v) ? std::clamp(std::fabs(v), 1e-3, 1e9) : 1;
        std::sort(values.begin(), values.end());
        bytes = bytesOf(values);
    }
    const std::vector<double> values = recordsOf(bytes);
    FuzzedDataProvider targets(targetBytes.data(), targetBytes.size());
    const float t = targetFor(targets, values);

    trevant::StandardValueFile file(trevant::RecordFile::fromBytes(bytes), "C:\\T\\S.DAT");
    const auto bad = std::find_if_not(values.begin(), values.end(), fitsASingle);
    if (bad != values.end()) {
        check(file.openError() && file.openError()->problem == SeriesProblem::BadValue);
        check(file.openError()->record == bad - values.begin() + 1);
        return 0;
    }
    check(!file.openError());
    std::size_t k = 0;
    compare(trevant::firstStandardValueAbove(file, t), modelFirstAbove(values, t, k));
    compare(trevant::nearestStandardValue(file, t), modelNearest(values, t));
    return 0;
}

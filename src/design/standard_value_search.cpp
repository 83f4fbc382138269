#include "design/standard_value_search.h"

#include <cstdint>
#include <string>

#include "console/decimal_text.h"

namespace trevant {

namespace {

struct ScanEnd {
    float value;  // the first record value that, rounded to single, exceeds t
    std::int64_t record;
};

std::string shortText(float t) {
    return generalText(static_cast<double>(t), 7);
}

// A record whose double exceeds t but rounds to t itself does not end the scan. Reading
// past the end would only ever yield 0.0, so running out of records is where it stops.
ScanEnd scan(StandardValueFile& file, float t) {
    if (file.recordCount() == 0) file.stop("Empty series file: ");
    float c = 0;
    std::int64_t k = 0;
    std::int64_t n = 1;
    do {
        if (n > file.recordCount()) file.stop("No value above " + shortText(t) + " in ");
        double v = file.record(n);
        if (v > double(t)) {
            c = float(v);
            k = n;
        }
        ++n;
    } while (!(c > t));
    return {c, k};
}

}  // namespace

float nearestStandardValue(StandardValueFile& file, float t) {
    auto [hi, k] = scan(file, t);
    float dhi = float(double(hi) - double(t));
    float lo = float(file.record(k - 1));
    float dlo = float(double(t) - double(lo));
    if (lo == t) return t;
    return dhi < dlo ? hi : lo;
}

float firstStandardValueAbove(StandardValueFile& file, float t) {
    return scan(file, t).value;
}

}  // namespace trevant

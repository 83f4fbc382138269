#include "design/standard_value_search.h"

#include <cstdint>

namespace trevant {

namespace {

struct ScanEnd {
    float value = 0;  // the first record value that, rounded to single, exceeds t
    std::int64_t record = 0;
    std::optional<SeriesFileError> error;
};

// A record whose double exceeds t but rounds to t itself does not end the scan. Nothing
// counts as found before such a record, so whatever the target the result is a value the
// file holds. Reading past the end would only ever yield 0.0, so running out of records
// is where it stops.
ScanEnd scan(const StandardValueFile& file, float t) {
    if (file.recordCount() == 0) return {0, 0, file.error(SeriesProblem::Empty)};
    std::optional<float> c;
    std::int64_t k = 0;
    for (std::int64_t n = 1; !(c && *c > t); ++n) {
        if (n > file.recordCount()) return {0, 0, file.error(SeriesProblem::NoValueAbove, t)};
        double v = file.record(n);
        if (v > double(t)) {
            c = float(v);
            k = n;
        }
    }
    return {*c, k, std::nullopt};
}

}  // namespace

SeriesValue nearestStandardValue(StandardValueFile& file, float t) {
    ScanEnd end = scan(file, t);
    if (end.error) return {0, end.error};
    // The lower neighbour of record 1 would be record 0, which no file has.
    if (end.record == 1) return {0, file.error(SeriesProblem::BadRecordNumber)};
    float hi = end.value;
    float dhi = float(double(hi) - double(t));
    float lo = float(file.record(end.record - 1));
    float dlo = float(double(t) - double(lo));
    if (lo == t) return {t, std::nullopt};
    return {dhi < dlo ? hi : lo, std::nullopt};
}

SeriesValue firstStandardValueAbove(StandardValueFile& file, float t) {
    ScanEnd end = scan(file, t);
    return {end.value, end.error};
}

}  // namespace trevant

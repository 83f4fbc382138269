#include "review/part_ratings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "console/decimal_text.h"

namespace trevant {

namespace {

struct RatingLine {
    int number = 0;
    std::string name;
    std::vector<double> values;
};

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<double> number(std::string_view word) {
    const std::optional<double> value = readNumber(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// One line: "name v1 v2 ; source". Blank and comment lines give no line.
std::variant<std::optional<RatingLine>, RatingsError> parseLine(std::string_view raw, int n) {
    const std::string_view text = trim(raw);
    if (text.empty() || text.front() == '#') return std::optional<RatingLine>{};
    const auto semicolon = text.find(';');
    if (semicolon == std::string_view::npos || trim(text.substr(semicolon + 1)).empty()) {
        return RatingsError{n, "the value names no source (\"; where it was read\")"};
    }
    const auto parts = words(text.substr(0, semicolon));
    if (parts.size() < 2) return RatingsError{n, "a name and at least one value expected"};
    RatingLine line{n, std::string(parts[0]), {}};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto value = number(parts[i]);
        if (!value || *value < 0) {
            return RatingsError{
                n, "\"" + std::string(parts[i]) + "\" is not a number of zero or more"};
        }
        line.values.push_back(*value);
    }
    return std::optional<RatingLine>{line};
}

std::variant<std::vector<RatingLine>, RatingsError> parseLines(std::string_view text) {
    // A byte-order mark, as some editors start a UTF-8 file with, is no part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<RatingLine> lines;
    int n = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        auto parsed = parseLine(raw, ++n);
        if (auto* error = std::get_if<RatingsError>(&parsed)) return *error;
        if (auto& line = std::get<std::optional<RatingLine>>(parsed)) lines.push_back(*line);
    }
    return lines;
}

// Where a value of a field may plausibly lie: a value outside is a slip of the keyboard
// (1e300, a percentage written as 5 for 0.05), not a part, and would make a verdict of
// nonsense. These bounds are the program's own, far wider than any part of its kind.
struct Plausible {
    double low;
    double high;
    bool lowIncluded = false;  // low itself allowed (zero, where zero means none)

    bool holds(double v) const { return (lowIncluded ? v >= low : v > low) && v <= high; }
    std::string text() const {
        return lowIncluded ? "from " + plainNumber(low) + " to " + plainNumber(high)
                           : "above " + plainNumber(low) + " and at most " + plainNumber(high);
    }
    static std::string plainNumber(double v) { return generalText(v, 6); }
};

// How each name of a file fills its record: one number, a list, or repeated pairs, and
// where its values (a pair's first and second) may lie.
template <typename Record>
struct Field {
    std::string_view name;
    enum Kind { One, List, Pairs } kind;
    std::function<void(Record&, const RatingLine&)> store;
    bool required = true;
    Plausible range{0, 1e300};
    Plausible second{0, 1e300};
};

// The first value of `line` outside `field`'s range, as the message that says so.
template <typename Record>
std::optional<RatingsError> implausible(const Field<Record>& field, const RatingLine& line) {
    for (std::size_t i = 0; i < line.values.size(); ++i) {
        const Plausible& range =
            field.kind == Field<Record>::Pairs && i % 2 == 1 ? field.second : field.range;
        if (range.holds(line.values[i])) continue;
        return RatingsError{line.number, "\"" + line.name + "\" " +
                                             Plausible::plainNumber(line.values[i]) +
                                             " is not plausible: it must lie " + range.text()};
    }
    return std::nullopt;
}

template <typename Record>
std::variant<Record, RatingsError> fill(std::string_view text,
                                        const std::vector<Field<Record>>& fields) {
    auto parsed = parseLines(text);
    if (auto* error = std::get_if<RatingsError>(&parsed)) return *error;
    Record record{};
    std::set<std::string_view> seen;
    for (const RatingLine& line : std::get<std::vector<RatingLine>>(parsed)) {
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto& f) { return f.name == line.name; });
        if (field == fields.end())
            return RatingsError{line.number, "unknown name \"" + line.name + "\""};
        const std::size_t count = line.values.size();
        const bool fits = field->kind == Field<Record>::One     ? count == 1
                          : field->kind == Field<Record>::Pairs ? count == 2
                                                                : count >= 1;
        if (!fits)
            return RatingsError{line.number, "wrong number of values for \"" + line.name + "\""};
        if (auto bad = implausible(*field, line)) return *bad;
        if (field->kind != Field<Record>::Pairs && !seen.insert(field->name).second) {
            return RatingsError{line.number, "\"" + line.name + "\" given twice"};
        }
        seen.insert(field->name);
        field->store(record, line);
    }
    for (const auto& field : fields) {
        if (field.required && !seen.count(field.name)) {
            return RatingsError{0, "\"" + std::string(field.name) + "\" missing"};
        }
    }
    return record;
}

template <typename Record>
Field<Record> one(std::string_view name, double Record::*member, Plausible range,
                  bool required = true) {
    return {name, Field<Record>::One,
            [member](Record& r, const RatingLine& l) { r.*member = l.values[0]; }, required, range};
}

template <typename Record>
Field<Record> list(std::string_view name, std::vector<double> Record::*member, Plausible range,
                   bool required = true) {
    return {name, Field<Record>::List,
            [member](Record& r, const RatingLine& l) {
                r.*member = l.values;
                std::sort((r.*member).begin(), (r.*member).end());
            },
            required, range};
}

// Points are gathered as they come and sorted once, when the file has been read.
template <typename Record>
Field<Record> pairs(std::string_view name, std::vector<RatingPoint> Record::*member, bool required,
                    Plausible at, Plausible value) {
    return {name,
            Field<Record>::Pairs,
            [member](Record& r, const RatingLine& l) {
                (r.*member).push_back({l.values[0], l.values[1]});
            },
            required,
            at,
            value};
}

void sortPoints(std::vector<RatingPoint>& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const RatingPoint& a, const RatingPoint& b) { return a.at < b.at; });
}

// Between two points on log-log axes; a zero coordinate falls back to a straight line.
double between(const RatingPoint& a, const RatingPoint& b, double at) {
    if (a.at <= 0 || b.at <= 0 || a.value <= 0 || b.value <= 0 || a.at == b.at) {
        const double t = a.at == b.at ? 0 : (at - a.at) / (b.at - a.at);
        return a.value + t * (b.value - a.value);
    }
    const double t = std::log(at / a.at) / std::log(b.at / a.at);
    return std::exp(std::log(a.value) + t * std::log(b.value / a.value));
}

double interpolate(const std::vector<RatingPoint>& points, double at) {
    if (at <= points.front().at) return points.front().value;
    if (at >= points.back().at) return points.back().value;
    const auto upper = std::find_if(points.begin(), points.end(),
                                    [at](const RatingPoint& p) { return p.at >= at; });
    return between(*(upper - 1), *upper, at);
}

}  // namespace

std::variant<TransistorRatings, RatingsError> parseTransistorRatings(std::string_view text) {
    using T = TransistorRatings;
    // Amperes, watts, degrees per watt, degrees, volts, a gain.
    const Plausible amps{0, 1000}, watts{0, 10000}, thetaJc{0.01, 1000}, thetaJa{0.1, 10000},
        tjMax{25, 400}, volts{0, 10000}, gain{0.1, 100000};
    auto parsed = fill<T>(
        text, {one<T>("ic-max", &T::icMax, amps), one<T>("pd-case", &T::pdCase, watts),
               one<T>("theta-jc", &T::thetaJc, thetaJc),
               one<T>("theta-ja", &T::thetaJa, thetaJa, false), one<T>("tj-max", &T::tjMax, tjMax),
               one<T>("vceo", &T::vceo, volts), pairs("hfe-min", &T::hfeMin, true, amps, gain),
               pairs("soa", &T::soa, false, volts, {0, 1000, true})});
    // Ratings that divide: a zero would make every figure of the part infinite.
    if (auto* ratings = std::get_if<T>(&parsed)) {
        sortPoints(ratings->hfeMin);
        sortPoints(ratings->soa);
        const bool positive = ratings->icMax > 0 && ratings->pdCase > 0 && ratings->thetaJc > 0 &&
                              ratings->vceo > 0 &&
                              std::all_of(ratings->hfeMin.begin(), ratings->hfeMin.end(),
                                          [](const RatingPoint& p) { return p.value > 0; });
        if (!positive) return RatingsError{0, "ratings, gains and theta-jc must be above zero"};
    }
    return parsed;
}

std::variant<OpAmpRatings, RatingsError> parseOpAmpRatings(std::string_view text) {
    using O = OpAmpRatings;
    return fill<O>(text, {one<O>("supply-max", &O::supplyMax, {0, 1000}),
                          one<O>("swing-loss", &O::swingLoss, {0, 100, true})});
}

std::variant<DiodeRatings, RatingsError> parseDiodeRatings(std::string_view text) {
    using D = DiodeRatings;
    return fill<D>(text, {one<D>("if-average", &D::ifAverage, {0, 1000}),
                          one<D>("if-surge", &D::ifSurge, {0, 100000}),
                          one<D>("vrrm", &D::vrrm, {0, 100000})});
}

std::variant<PartClasses, RatingsError> parsePartClasses(std::string_view text) {
    using C = PartClasses;
    // Watts, volts, a fraction of a rating, a tolerance as a fraction, percent per degree.
    const Plausible watts{0, 10000}, volts{0, 100000}, share{0, 1}, tolerance{0, 0.5, true},
        tempco{0, 1, true}, ohms{0, 10000}, amps{0, 10}, theta{0.1, 10000};
    auto parsed =
        fill<C>(text, {list<C>("resistor-watts", &C::resistorWatts, watts),
                       list<C>("power-resistor-watts", &C::powerResistorWatts, watts, false),
                       one<C>("resistor-default", &C::resistorDefault, watts),
                       one<C>("resistor-derating", &C::resistorDerating, share),
                       list<C>("zener-watts", &C::zenerWatts, watts),
                       one<C>("zener-default", &C::zenerDefault, watts),
                       one<C>("zener-derating", &C::zenerDerating, share),
                       one<C>("zener-tolerance", &C::zenerTolerance, tolerance),
                       one<C>("pot-tolerance", &C::potTolerance, tolerance),
                       list<C>("capacitor-volts", &C::capacitorVolts, volts),
                       one<C>("capacitor-derating", &C::capacitorDerating, share),
                       pairs("zener-tempco", &C::zenerTempco, false, volts, tempco),
                       list<C>("zener-tempco-either", &C::zenerTempcoEither, volts, false),
                       one<C>("zener-test-current", &C::zenerTestCurrent, amps, false),
                       pairs("zener-rz", &C::zenerRz, false, volts, ohms),
                       one<C>("zener-theta-ja", &C::zenerThetaJa, theta, false)});
    if (auto* classes = std::get_if<C>(&parsed)) {
        sortPoints(classes->zenerTempco);
        sortPoints(classes->zenerRz);
    }
    return parsed;
}

TempcoRange zenerTempcoRange(const PartClasses& classes, double volts) {
    const double tempco = zenerTempco(classes, volts);
    const std::vector<double>& either = classes.zenerTempcoEither;
    if (either.empty()) return {-tempco, tempco};
    return {volts <= either.back() ? -tempco : 0.0, volts >= either.front() ? tempco : 0.0};
}

double zenerRz(const PartClasses& classes, double volts) {
    return classes.zenerRz.empty() ? 0.0 : interpolate(classes.zenerRz, volts);
}

double zenerTempco(const PartClasses& classes, double volts) {
    return classes.zenerTempco.empty() ? 0.0 : interpolate(classes.zenerTempco, volts) / 100;
}

double lowestGain(const TransistorRatings& ratings, double collectorCurrent) {
    return interpolate(ratings.hfeMin, collectorCurrent);
}

double safeCurrent(const TransistorRatings& ratings, double vce) {
    double limit = ratings.icMax;
    if (vce > 0) limit = std::min(limit, ratings.pdCase / vce);
    // Below the first second-breakdown point the power rating governs.
    if (!ratings.soa.empty() && vce > ratings.soa.front().at) {
        limit = std::min(limit, interpolate(ratings.soa, vce));
    }
    return limit;
}

}  // namespace trevant

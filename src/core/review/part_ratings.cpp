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

// How each name of a file fills its record: one number, a list, or repeated pairs.
template <typename Record>
struct Field {
    std::string_view name;
    enum Kind { One, List, Pairs } kind;
    std::function<void(Record&, const RatingLine&)> store;
    bool required = true;
};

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
Field<Record> one(std::string_view name, double Record::*member, bool required = true) {
    return {name, Field<Record>::One,
            [member](Record& r, const RatingLine& l) { r.*member = l.values[0]; }, required};
}

template <typename Record>
Field<Record> list(std::string_view name, std::vector<double> Record::*member,
                   bool required = true) {
    return {name, Field<Record>::List,
            [member](Record& r, const RatingLine& l) {
                r.*member = l.values;
                std::sort((r.*member).begin(), (r.*member).end());
            },
            required};
}

Field<TransistorRatings> pairs(std::string_view name,
                               std::vector<RatingPoint> TransistorRatings::*member, bool required) {
    return {name, Field<TransistorRatings>::Pairs,
            [member](TransistorRatings& r, const RatingLine& l) {
                auto& points = r.*member;
                points.push_back({l.values[0], l.values[1]});
                std::sort(points.begin(), points.end(),
                          [](const RatingPoint& a, const RatingPoint& b) { return a.at < b.at; });
            },
            required};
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
    auto parsed =
        fill<T>(text, {one<T>("ic-max", &T::icMax), one<T>("pd-case", &T::pdCase),
                       one<T>("theta-jc", &T::thetaJc), one<T>("theta-ja", &T::thetaJa, false),
                       one<T>("tj-max", &T::tjMax), one<T>("vceo", &T::vceo),
                       pairs("hfe-min", &T::hfeMin, true), pairs("soa", &T::soa, false)});
    // Ratings that divide: a zero would make every figure of the part infinite.
    if (const auto* ratings = std::get_if<T>(&parsed)) {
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
    return fill<O>(text,
                   {one<O>("supply-max", &O::supplyMax), one<O>("swing-loss", &O::swingLoss)});
}

std::variant<DiodeRatings, RatingsError> parseDiodeRatings(std::string_view text) {
    using D = DiodeRatings;
    return fill<D>(text, {one<D>("if-average", &D::ifAverage), one<D>("if-surge", &D::ifSurge),
                          one<D>("vrrm", &D::vrrm)});
}

std::variant<PartClasses, RatingsError> parsePartClasses(std::string_view text) {
    using C = PartClasses;
    return fill<C>(
        text,
        {list<C>("resistor-watts", &C::resistorWatts),
         list<C>("power-resistor-watts", &C::powerResistorWatts, false),
         one<C>("resistor-default", &C::resistorDefault),
         one<C>("resistor-derating", &C::resistorDerating), list<C>("zener-watts", &C::zenerWatts),
         one<C>("zener-default", &C::zenerDefault), one<C>("zener-derating", &C::zenerDerating),
         one<C>("zener-tolerance", &C::zenerTolerance), one<C>("pot-tolerance", &C::potTolerance),
         list<C>("capacitor-volts", &C::capacitorVolts),
         one<C>("capacitor-derating", &C::capacitorDerating)});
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

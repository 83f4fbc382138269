#include "review/review_json.h"

namespace trevant {

namespace {

void writeQuantity(JsonWriter& json, std::string_view name, const std::optional<Quantity>& q) {
    json.key(name);
    if (!q) {
        json.null();
        return;
    }
    json.beginObject().member("value", q->value).member("unit", q->unit).endObject();
}

void writeFinding(JsonWriter& json, const Finding& f) {
    json.beginObject();
    json.member("key", f.key);
    json.member("subject", f.subject);
    json.member("status", severityName(f.severity));
    writeQuantity(json, "figure", f.figure);
    writeQuantity(json, "limit", f.limit);
    json.key("fix");
    if (f.fix) {
        json.beginObject().member("what", f.fixWhat).member("value", f.fix->value);
        json.member("unit", f.fix->unit).endObject();
    } else {
        json.null();
    }
    json.member("text", f.text);
    json.endObject();
}

}  // namespace

void writeReviewMember(JsonWriter& json, const DesignReview& review) {
    const ReviewAssumptions& a = review.assumptions;
    json.key("review").beginObject();
    json.key("assumptions").beginObject();
    json.member("vinMax", a.vinMax).member("ambient", a.ambient).member("tjMax", a.tjMax);
    json.member("caseToSink", a.caseToSink).endObject();
    json.member("verdict", severityName(review.verdict));
    const Finding* worst = review.worst();
    json.key("worst");
    if (worst && review.verdict != Severity::Ok) {
        json.value(worst->key);
    } else {
        json.null();
    }
    json.key("findings").beginArray();
    for (const Finding& f : review.findings) writeFinding(json, f);
    json.endArray();
    json.endObject();
}

}  // namespace trevant

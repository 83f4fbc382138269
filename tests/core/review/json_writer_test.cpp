#include "review/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace trevant {
namespace {

TEST(JsonString, EscapesWhatJsonRequires) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"C:\\MERIDALE\\5RESARY.DAT", R"("C:\\MERIDALE\\5RESARY.DAT")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"120 \u03A9", "\"120 \u03A9\""},  // UTF-8 passes through as it is
        {"", R"("")"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.json;
}

// The shortest text that reads back as the same float: what a reader widens to double
// then rounds to single is the value written.
TEST(JsonNumber, ShortestTextThatReadsBackAsTheSameFloat) {
    const struct {
        float value;
        const char* json;
    } cases[] = {
        {12, "12"},
        {-12, "-12"},
        {0, "0"},
        {-0.0f, "0"},
        {2.5f, "2.5"},
        {90.9f, "90.9"},
        {5699.99951171875f, "5699.9995"},
        {12699.9990234375f, "12699.999"},
        {1e7f, "10000000"},
        {0.001f, "0.001"},
        {1e-7f, "1e-07"},
        {3e38f, "3e+38"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonNumber(c.value), c.json) << c.json;
        if (std::isfinite(c.value) && c.value != 0) {
            EXPECT_EQ(std::strtof(jsonNumber(c.value).c_str(), nullptr), c.value) << c.json;
        }
    }
    EXPECT_EQ(jsonNumber(2.0), "2");
    EXPECT_EQ(jsonNumber(0.1), "0.1");
}

TEST(JsonWriter, KeysInTheOrderWrittenCommasBetween) {
    JsonWriter json;
    json.beginObject();
    json.member("b", 1).member("a", "x");
    json.key("list").beginArray().value(true).null().beginObject().endObject().endArray();
    json.key("empty").beginArray().endArray();
    json.endObject();
    EXPECT_EQ(json.text(), R"({"b":1,"a":"x","list":[true,null,{}],"empty":[]})");
}

TEST(JsonWriter, IndentedOneMemberALine) {
    JsonWriter json(2);
    json.beginObject().member("schema", 1);
    json.key("parts").beginArray().beginObject().member("r", 2.5f).endObject().endArray();
    json.key("none").beginObject().endObject();
    json.endObject();
    EXPECT_EQ(json.text(),
              "{\n"
              "  \"schema\": 1,\n"
              "  \"parts\": [\n"
              "    {\n"
              "      \"r\": 2.5\n"
              "    }\n"
              "  ],\n"
              "  \"none\": {}\n"
              "}");
}

}  // namespace
}  // namespace trevant

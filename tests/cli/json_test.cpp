#include "cli/json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/text_output.h"

namespace varguna::cli {
namespace {

TEST(JsonTest, StringsAreEscapedAndAlwaysValidUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"котел ATON", "\"котел ATON\""},
        {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
        {"a\nb\tc\rd\be\ff", "\"a\\nb\\tc\\rd\\be\\ff\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x1f\x7f", "\"\\u001f\\u007f\""},
        // Windows-1251 bytes that slipped through are not UTF-8: each becomes U+FFFD.
        {"\xEA\xEE", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        // A cut sequence, an overlong form and an encoded surrogate are refused as well.
        {"\xD0", "\"\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF0\x9F\x94\xA5", "\"\xF0\x9F\x94\xA5\""},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        AppendJsonString(out, text);
        EXPECT_EQ(out, json) << text;
    }
}

TEST(JsonTest, WriterPutsCommasAtEveryLevel) {
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("power");
    json.NumberLiteral("7.8");
    json.Key("values");
    json.BeginArray();
    json.Integer(7);
    json.Integer(8);
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.EndArray();
    json.Key("ok");
    json.Bool(true);
    json.Key("none");
    json.Null();
    json.Key("rows");
    json.BeginArray();
    json.BeginObject();
    json.Key("model");
    json.String("a");
    json.EndObject();
    json.BeginObject();
    json.Key("model");
    json.String("b");
    json.EndObject();
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(out,
              "{\"power\":7.8,\"values\":[7,8,{},[]],\"ok\":true,\"none\":null,"
              "\"rows\":[{\"model\":\"a\"},{\"model\":\"b\"}]}");
}

TEST(JsonTest, NumberTextsThatMayGoOutUnquoted) {
    for (const char* yes : {"0", "7.8", "-10", "22.308", "150", "0.065", "1e5", "-0"}) {
        EXPECT_TRUE(IsJsonNumber(yes)) << yes;
    }
    for (const char* no : {"", "-", ".5", "5.", "007", "+1", "1e", "nan", "1,5", "7.8 "}) {
        EXPECT_FALSE(IsJsonNumber(no)) << no;
    }
}

}  // namespace
}  // namespace varguna::cli

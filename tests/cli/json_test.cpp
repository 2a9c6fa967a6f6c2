#include "cli/json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/text_output.h"

namespace varguna::cli {
namespace {

// Texts from the inputs go out as JSON strings that parse back: quotes and control characters
// escaped, bytes that are not UTF-8 (Windows-1251 that slipped through, cut or overlong
// sequences, encoded surrogates) each replaced by U+FFFD.
TEST(JsonTest, StringsAlwaysParseBack) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"котел ATON", "котел ATON"},
        {"say \"hi\" \\ now", "say \"hi\" \\ now"},
        {"a\nb\tc\rd\be\ff", "a\nb\tc\rd\be\ff"},
        {std::string("nul\0x", 5), std::string("nul\0x", 5)},
        {"\xEA\xEE", fffd + fffd},
        {"\xD0", fffd},
        {"\xF0\x9F\x94\xA5", "\xF0\x9F\x94\xA5"},
    };
    for (const auto& [text, parsed] : cases) {
        const std::string quoted = Quoted(text);
        EXPECT_EQ(quoted.find('\n'), std::string::npos) << quoted;
        EXPECT_EQ(TJson::parse(quoted).get<std::string>(), parsed) << quoted;
    }
    // Broken sequences are replaced, never passed on: the dump is valid UTF-8 JSON.
    for (const std::string broken : {"\xC0\xAF", "\xED\xA0\x80", "x\xFFy"}) {
        const std::string quoted = Quoted(broken);
        EXPECT_TRUE(TJson::accept(quoted)) << quoted;
        EXPECT_NE(quoted.find(fffd), std::string::npos) << quoted;
    }
}

TEST(JsonTest, ShownNumbersGoOutAsNumbers) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7.8", "7.8"}, {"150", "150"},     {"-10", "-10"},      {"22.308", "22.308"},
        {"0", "0"},     {"0.065", "0.065"}, {"1e5", "100000.0"}, {"1,5", "\"1,5\""},
        {"", "\"\""},   {"12a", "\"12a\""},
    };
    for (const auto& [text, dumped] : cases) EXPECT_EQ(Dump(NumberText(text)), dumped) << text;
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

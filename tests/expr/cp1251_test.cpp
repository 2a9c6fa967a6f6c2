#include "expr/cp1251.h"

#include <gtest/gtest.h>

namespace varguna {
namespace {

TEST(Cp1251, RoundTripsRussianText) {
    const std::string utf8 = "Мощность котла, кВт; Ёё №5";
    const std::string bytes = Utf8ToCp1251(utf8);
    EXPECT_EQ(bytes,
              "\xCC\xEE\xF9\xED\xEE\xF1\xF2\xFC \xEA\xEE\xF2\xEB\xE0, \xEA\xC2\xF2; \xA8\xB8 \xB9"
              "5");
    EXPECT_EQ(Cp1251ToUtf8(bytes), utf8);
}

TEST(Cp1251, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                           "b"),
              "a?b");                      // a CJK character
    EXPECT_EQ(Utf8ToCp1251("\xFF"), "?");  // broken UTF-8
    EXPECT_FALSE(FitsCp1251("\xE4\xB8\xAD"));
    EXPECT_TRUE(FitsCp1251("Котёл"));
}

TEST(Cp1251, LowerCaseMapping) {
    EXPECT_EQ(Cp1251ToLower(Utf8ToCp1251("ATON АОГВ Ёж ЇІЄЎ")), Utf8ToCp1251("aton аогв ёж їієў"));
    EXPECT_EQ(Cp1251ToLower(std::string("1.*?#")), "1.*?#");
}

}  // namespace
}  // namespace varguna

namespace varguna {
namespace {

// The evaluator's words, the exponent letter and the shared value names ignore the case of Latin
// letters only.
TEST(Cp1251, LatinToLowerLeavesEveryOtherByte) {
    EXPECT_EQ(LatinToLower(Utf8ToCp1251("SQRT Мощность E-2 _Z@[")),
              Utf8ToCp1251("sqrt Мощность e-2 _z@["));
}

// One UTF-8 character at a time; a broken sequence gives U+FFFD.
TEST(Cp1251, DecodeUtf8StepsOverOneCharacter) {
    const struct {
        std::string_view text;
        char32_t cp;
        std::size_t next;
    } cases[] = {{"A", U'A', 1},
                 {"\xD0\x96x", U'Ж', 2},
                 {"\xE2\x84\x96", U'№', 3},
                 {"\xF0\x9F\x98\x80", 0x1F600, 4},
                 {"\xD0", 0xFFFD, 1},
                 {"\xC0\x80", 0xFFFD, 2},
                 {"\xED\xA0\x80", 0xFFFD, 3},
                 {"\x80", 0xFFFD, 1}};
    for (const auto& c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(DecodeUtf8(c.text, i), c.cp) << c.text;
        EXPECT_EQ(i, c.next) << c.text;
    }
}

}  // namespace
}  // namespace varguna

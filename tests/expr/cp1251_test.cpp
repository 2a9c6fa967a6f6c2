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

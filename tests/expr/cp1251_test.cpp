#include "expr/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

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

// Converts with the C library's own code page tables, which were written independently of ours;
// no value when iconv refuses the text.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = text;
    std::string out(16, '\0');
    char* in_ptr = in.data();
    size_t in_left = in.size();
    char* out_ptr = out.data();
    size_t out_left = out.size();
    const size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

// All 128 upper bytes, both directions, against the C library's Windows-1251 table: one wrong
// byte in our table shows here by name.
TEST(Cp1251, UpperHalfMatchesTheSystemTable) {
    // The table is the system's: a C library without its converter modules (a cross-built
    // tree run under an emulator) has nothing to compare against.
    const iconv_t probe = iconv_open("UTF-8", "CP1251");
    if (probe == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "the C library has no CP1251 converter here";
    }
    iconv_close(probe);
    ASSERT_TRUE(Iconv("UTF-8", "CP1251", "A").has_value()) << "iconv cannot convert CP1251";
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::optional<std::string> expected = Iconv("UTF-8", "CP1251", byte);
        if (!expected) {
            // The one unassigned byte of the code page.
            EXPECT_EQ(b, 0x98);
            EXPECT_EQ(Cp1251ToUtf8(byte), "\xEF\xBF\xBD") << "byte 0x98";
            continue;
        }
        EXPECT_EQ(Cp1251ToUtf8(byte), *expected) << "byte 0x" << std::hex << b;
        EXPECT_EQ(Utf8ToCp1251(*expected), byte) << "byte 0x" << std::hex << b;
        EXPECT_TRUE(FitsCp1251(*expected)) << "byte 0x" << std::hex << b;
    }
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

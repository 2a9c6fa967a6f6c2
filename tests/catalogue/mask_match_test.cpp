#include "catalogue/mask_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "catalogue/catalogue_test_support.h"

namespace varguna {
namespace {

using test::Cp1251;

TEST(MaskMatch, Cases) {
    struct TCase {
        std::string text;
        std::string mask;
        bool match;
    };
    const TCase cases[] = {
        // The search masks: the digits, then the point, then anything.
        {"22.1", "22.*", true},
        {"22.0", "22.*", true},
        {"22.", "22.*", true},
        {"2.5", "22.*", false},
        {"122.0", "22.*", false},  // the whole text, from its first character
        {"220.0", "22.*", false},
        {"22", "22.*", false},
        {"72.0", "7.*", false},
        {"1.5", "1.*", true},
        {"10.0", "1.*", false},
        {"100.0", "10.*", false},
        {"", ".*", false},
        {".5", ".*", true},
        // Wildcards.
        {"", "", true},
        {"a", "", false},
        {"", "*", true},
        {"", "?", false},
        {"abc", "*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"a5c", "a#c", true},
        {"abc", "a#c", false},
        {"a.c", "a#c", false},
        {"axy", "a.y", false},  // "." is no wildcard
        {"a.y", "a.y", true},
        {"a*b", "a*b", true},  // a star in the text is an ordinary character
        {"abcbd", "a*b*d", true},
        {"abcbc", "a*b*d", false},
        {"abcab", "*ab", true},  // the star must give up its first choice
        {"aaab", "*a*b", true},
        {"ab", "a**b", true},
        {"abc", "abc*", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
        // Letter case does not count, for Latin and Cyrillic letters alike.
        {"ABC", "abc", true},
        {"abc", "ABC", true},
        {Cp1251("КОТЕЛ ATON"), Cp1251("котел aton"), true},
        {Cp1251("котел"), Cp1251("КОТЕЛ"), true},
        {Cp1251("Ёлка"), Cp1251("ёЛКА"), true},
        {Cp1251("Junkers КN 45-9"), Cp1251("*кn*"), true},
        {"Junkers KN 45-9", Cp1251("*кn*"), false},  // Latin K is not Cyrillic К
        {Cp1251("Я"), "?", true},
        {Cp1251("Я"), "#", false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MaskMatch(c.text, c.mask), c.match) << c.text << " vs " << c.mask;
    }
}

// Shortest-first backtracking, straight from the rule; exponential, for small cases only.
bool ReferenceMatch(const std::string& t, std::size_t ti, const std::string& m, std::size_t mi) {
    if (mi == m.size()) return ti == t.size();
    if (m[mi] == '*') {
        for (std::size_t k = ti; k <= t.size(); ++k)
            if (ReferenceMatch(t, k, m, mi + 1)) return true;
        return false;
    }
    if (ti == t.size()) return false;
    const bool one =
        m[mi] == '?' || (m[mi] == '#' ? (t[ti] >= '0' && t[ti] <= '9') : m[mi] == t[ti]);
    return one && ReferenceMatch(t, ti + 1, m, mi + 1);
}

TEST(MaskMatch, AgreesWithShortestFirstBacktracking) {
    std::mt19937 rng(20240611);
    const std::string text_letters = "ab1.";
    const std::string mask_letters = "ab1.*?#";
    int matches = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string text, mask;
        const int tl = static_cast<int>(rng() % 9), ml = static_cast<int>(rng() % 8);
        for (int k = 0; k < tl; ++k) text += text_letters[rng() % text_letters.size()];
        for (int k = 0; k < ml; ++k) mask += mask_letters[rng() % mask_letters.size()];
        const bool expected = ReferenceMatch(text, 0, mask, 0);
        matches += expected;
        ASSERT_EQ(MaskMatch(text, mask), expected) << '"' << text << "\" vs \"" << mask << '"';
    }
    EXPECT_GT(matches, 1000);  // the random cases reach both answers
}

TEST(MaskMatch, ThousandsOfStarsAreHandled) {
    const std::string stars(5000, '*');
    EXPECT_TRUE(MaskMatch(std::string(5000, 'a'), stars));
    EXPECT_TRUE(MaskMatch(std::string(5000, 'a') + "x", stars + "x"));
    EXPECT_FALSE(MaskMatch(std::string(5000, 'a'), stars + "x"));
    // Alternating stars and letters: the shape that sends plain backtracking into
    // exponential time.
    std::string mask;
    for (int i = 0; i < 2000; ++i) mask += "*a";
    EXPECT_FALSE(MaskMatch(std::string(4000, 'a'), mask + "b"));
    EXPECT_TRUE(MaskMatch(std::string(4000, 'a') + "b", mask + "b"));
    EXPECT_FALSE(MaskMatch(std::string(1999, 'a'), mask));
    EXPECT_TRUE(MaskMatch(std::string(2000, 'a'), mask));
}

}  // namespace
}  // namespace varguna

#include "app/look/font_strikes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace varguna {
namespace {

void Put16(std::string& s, std::size_t at, unsigned v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v & 0xFF);
}
void Put32(std::string& s, std::size_t at, unsigned v) {
    Put16(s, at, v >> 16);
    Put16(s, at + 2, v & 0xFFFF);
}

// A font file reduced to what matters here: a directory with a "glyf" and an "EBLC" table, the
// latter with one 48-byte size record per strike (ascent, descent, ppem).
std::string FontWithStrikes(const std::vector<TFontStrike>& strikes) {
    const std::size_t eblc = 12 + 2 * 16;
    std::string font(eblc + 8 + 48 * strikes.size(), '\0');
    Put32(font, 0, 0x00010000);
    Put16(font, 4, 2);
    font.replace(12, 4, "glyf");
    font.replace(28, 4, "EBLC");
    Put32(font, 28 + 8, static_cast<unsigned>(eblc));
    Put32(font, 28 + 12, static_cast<unsigned>(8 + 48 * strikes.size()));
    Put32(font, eblc, 0x00020000);
    Put32(font, eblc + 4, static_cast<unsigned>(strikes.size()));
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        const std::size_t r = eblc + 8 + 48 * i;
        Put32(font, r, 0x1000 + static_cast<unsigned>(i));  // where its index tables lie
        font[r + 16] = static_cast<char>(strikes[i].ascent);
        // The descent is stored as a signed byte: its two's complement, written as unsigned.
        font[r + 17] = static_cast<char>(static_cast<unsigned char>(-strikes[i].descent));
        font[r + 44] = static_cast<char>(strikes[i].pixel_height);
        font[r + 45] = static_cast<char>(strikes[i].pixel_height);
    }
    return font;
}

const std::vector<TFontStrike> kSansSerif = {{13, 11, 2}, {16, 13, 3}, {20, 16, 4}};

TEST(FontStrikes, ReadAndSplit) {
    const std::string font = FontWithStrikes(kSansSerif);
    EXPECT_EQ(BitmapStrikes(font), kSansSerif);
    for (std::size_t i = 0; i < kSansSerif.size(); ++i) {
        const auto single = SingleStrikeFont(font, i);
        ASSERT_TRUE(single.has_value());
        EXPECT_EQ(single->size(), font.size());
        EXPECT_EQ(BitmapStrikes(*single), std::vector<TFontStrike>{kSansSerif[i]});
        // The kept record is the whole record, its index table offset included.
        EXPECT_EQ(single->substr(12 + 32 + 8, 48), font.substr(12 + 32 + 8 + 48 * i, 48));
    }
    EXPECT_FALSE(SingleStrikeFont(font, 3).has_value());
}

TEST(FontStrikes, FilesWithoutStrikes) {
    const std::string font = FontWithStrikes(kSansSerif);
    std::string outline = font;
    outline.replace(28, 4, "CBLC");  // no EBLC table
    for (const std::string& f : {std::string(), std::string(11, '\0'), outline,
                                 font.substr(0, font.size() - 1), font.substr(0, 40)}) {
        EXPECT_TRUE(BitmapStrikes(f).empty());
        EXPECT_FALSE(SingleStrikeFont(f, 0).has_value());
    }
}

// 8 pt asks for 11-pixel characters (the 13-pixel strike), 10 pt for 13 (the 16-pixel strike),
// 12 pt for 16 (the 20-pixel strike); the character height is rounded to whole pixels (9.5 pt is
// 12.67, so 13), sizes between take the strike below, sizes under the smallest the smallest.
TEST(FontStrikes, PointSizeToStrike) {
    const struct {
        double points;
        int strike;
    } cases[] = {{4, 13},  {8, 13},  {9, 13},  {9.5, 16}, {10, 16},
                 {11, 16}, {12, 20}, {14, 20}, {72, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(StrikeForPointSize(kSansSerif, c.points), c.strike) << c.points;
    }
    EXPECT_EQ(StrikeForPointSize({}, 10), 0);
}

// The face the program uses, when it is installed.
TEST(FontStrikes, InstalledSansSerif) {
    std::ifstream in("/usr/share/wine/fonts/ms_sans_serif.ttf", std::ios::binary);
    if (!in) GTEST_SKIP() << "fonts-wine is not installed";
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(BitmapStrikes(font), kSansSerif);
}

}  // namespace
}  // namespace varguna

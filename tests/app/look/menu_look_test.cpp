#include "app/look/menu_look.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/cp1251.h"

namespace varguna {
namespace {

std::string Cp1251(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

TEST(MenuItems, MainMenuTextGivesTheTwoItemsInOrder) {
    const std::vector<std::string> items = SplitMenuItems(MainMenuItemText());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], Cp1251("О программе"));
    EXPECT_EQ(items[1], Cp1251("Лицензионное соглашение"));
}

TEST(MenuItems, LineRule) {
    struct TCase {
        const char* text;
        std::vector<std::string> items;
    };
    const TCase cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},      // trailing CR LF adds no item
        {"one\rtwo", {"one", "two"}},            // CR alone breaks
        {"one\ntwo", {"one", "two"}},            // LF alone breaks
        {"one\r\n\r\n\r\ntwo", {"one", "two"}},  // empty lines are dropped
        {"\r\n\r\none", {"one"}},                // leading empty lines too
        {"one\r\n\ntwo", {"one", "two"}},        // only one LF belongs to the CR
        {"one\n\rtwo", {"one", "two"}},          // LF CR is two breaks, no empty item
        {" \r\n", {" "}},                        // a blank is not an empty line
        {"a b\tc\r\nd", {"a b\tc", "d"}},        // the rest of a line stays as it is
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SplitMenuItems(c.text), c.items) << "text: " << testing::PrintToString(c.text);
    }
}

TEST(MenuColors, HighlightFrameAndShadowOfTheProgramsHighlight) {
    const TRgb highlight = RgbFromStored(stored::kMenuHighlight);
    EXPECT_EQ(highlight, (TRgb{166, 202, 240}));
    EXPECT_EQ(MenuFrameColor(highlight), (TRgb{16, 52, 90}));
    EXPECT_EQ(MenuShadowColor(highlight), (TRgb{246, 249, 253}));
}

TEST(MenuColors, FrameStopsAtZeroAndShadowUsesIntegerDivision) {
    // Channels below 150 clamp to 0; 150 gives exactly 0; 255 stays a full channel.
    EXPECT_EQ(MenuFrameColor(TRgb{0, 150, 255}), (TRgb{0, 0, 105}));
    EXPECT_EQ(MenuFrameColor(TRgb{149, 151, 200}), (TRgb{0, 1, 50}));
    // c -> (22950 + 10 c) / 100: 0 -> 229, 1 -> 229, 4 -> 229 (229.9 truncated), 5 -> 230,
    // 100 -> 239, 255 -> 255.
    EXPECT_EQ(MenuShadowColor(TRgb{0, 1, 255}), (TRgb{229, 229, 255}));
    EXPECT_EQ(MenuShadowColor(TRgb{4, 5, 100}), (TRgb{229, 230, 239}));
}

TEST(MenuItemLooks, EachStateDrawsItsFillFrameAndShadow) {
    const TMenuColors colors{TRgb{166, 202, 240}, TRgb{216, 228, 248}, TRgb{240, 240, 240}};

    const TMenuItemLook rest = LookOfMenuItem(TMenuItemState::Rest, colors);
    EXPECT_FALSE(rest.framed);
    EXPECT_FALSE(rest.shadow);
    EXPECT_EQ(rest.top, colors.button_face);
    EXPECT_EQ(rest.bottom, colors.button_face);
    EXPECT_EQ(rest.text, (TRgb{0, 0, 0}));

    const TMenuItemLook hot = LookOfMenuItem(TMenuItemState::Hot, colors);
    EXPECT_TRUE(hot.framed);
    EXPECT_EQ(hot.frame, (TRgb{16, 52, 90}));
    EXPECT_EQ(hot.top, colors.partner);
    EXPECT_EQ(hot.bottom, colors.highlight);
    EXPECT_TRUE(hot.shadow);
    EXPECT_EQ(hot.shadow_color, (TRgb{246, 249, 253}));
    EXPECT_EQ(hot.text, (TRgb{0, 0, 0}));

    const TMenuItemLook open = LookOfMenuItem(TMenuItemState::Open, colors);
    EXPECT_TRUE(open.framed);
    EXPECT_EQ(open.frame, (TRgb{16, 52, 90}));
    EXPECT_EQ(open.top, colors.highlight);  // reversed gradient
    EXPECT_EQ(open.bottom, colors.partner);
    EXPECT_TRUE(open.shadow);
    EXPECT_EQ(open.shadow_color, (TRgb{246, 249, 253}));
}

TEST(MenuGradient, EndsOnItsColoursAndRunsLinearly) {
    const TRgb top{216, 228, 248};
    const TRgb bottom{166, 202, 240};
    EXPECT_EQ(GradientRow(top, bottom, 0, 17), top);
    EXPECT_EQ(GradientRow(top, bottom, 16, 17), bottom);
    // Halfway: (216 + 166) / 2 = 191, (228 + 202) / 2 = 215, (248 + 240) / 2 = 244.
    EXPECT_EQ(GradientRow(top, bottom, 8, 17), (TRgb{191, 215, 244}));
    // The reversed ramp meets the same colours at mirrored rows.
    for (int row = 0; row < 17; ++row) {
        EXPECT_EQ(GradientRow(top, bottom, row, 17), GradientRow(bottom, top, 16 - row, 17))
            << "row " << row;
    }
    // Every channel moves one way only.
    for (int row = 1; row < 17; ++row) {
        const TRgb a = GradientRow(top, bottom, row - 1, 17);
        const TRgb b = GradientRow(top, bottom, row, 17);
        EXPECT_LE(b.r, a.r);
        EXPECT_LE(b.g, a.g);
        EXPECT_LE(b.b, a.b);
    }
    // Degenerate heights draw the top colour.
    EXPECT_EQ(GradientRow(top, bottom, 0, 1), top);
    EXPECT_EQ(GradientRow(top, bottom, 0, 0), top);
}

}  // namespace
}  // namespace varguna

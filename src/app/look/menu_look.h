// The main menu bar's look without a widget: the items taken from the item text, the colours the
// highlight is made of, and what each item state draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/look/stored_colors.h"

namespace varguna {

// The main menu's item text (Windows-1251): one item per non-empty line.
std::string MainMenuItemText();

// Splits an item text into items: a line ends at CR (an LF right after it belongs to the break)
// or at a lone LF; empty lines are dropped.
std::vector<std::string> SplitMenuItems(std::string_view text);

// The frame around a hot or open item: each channel of the highlight less 150, not below 0.
TRgb MenuFrameColor(TRgb highlight);

// The caption's shadow in the hot and open states: each channel c of the highlight becomes
// (90 * (255 - c) + 100 * c) / 100, integer division.
TRgb MenuShadowColor(TRgb highlight);

enum class TMenuItemState { Rest, Hot, Open };

// The colours an item is drawn from.
struct TMenuColors {
    TRgb highlight;    // bottom of the hot gradient
    TRgb partner;      // top of the hot gradient
    TRgb button_face;  // an item at rest
};

// What one item state draws: a fill (a one-pixel frame and a vertical gradient inside it, or a
// plain fill at rest) and the caption, with or without its shadow.
struct TMenuItemLook {
    bool framed = false;
    TRgb frame;
    TRgb top;     // first row of the fill inside the frame
    TRgb bottom;  // last row of the fill inside the frame
    bool shadow = false;
    TRgb shadow_color;
    TRgb text;
};

TMenuItemLook LookOfMenuItem(TMenuItemState state, const TMenuColors& colors);

// The colour of row `row` (0-based) of a vertical gradient of `rows` rows from `top` to
// `bottom`: the first row is `top`, the last `bottom`, linear in between (rounded).
TRgb GradientRow(TRgb top, TRgb bottom, int row, int rows);

}  // namespace varguna

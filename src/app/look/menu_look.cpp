/*
 * Computes the menu bar's look without any widget. The item text is built and split into captions,
 * frame and shadow colours are derived from the highlight, LookOfMenuItem combines them per item
 * state, and GradientRow gives each fill row's colour.
 */
#include "app/look/menu_look.h"

#include <algorithm>

#include "calc/program_texts.h"
#include "expr/cp1251.h"

namespace varguna {

std::string MainMenuItemText() {
    // Joined with CRLF so that SplitMenuItems yields the help item first and the agreement item
    // second.
    return Utf8ToCp1251(std::string(text::kHelpItem) + "\r\n" + std::string(text::kAgreementItem));
}

std::vector<std::string> SplitMenuItems(std::string_view text) {
    std::vector<std::string> items;
    std::string line;
    // Dropping empty lines means "a\r\n\r\nb" gives two items.
    auto finish = [&] {
        if (!line.empty()) items.push_back(line);
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            finish();
            // A CRLF pair counts as a single break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            finish();
        } else {
            line += c;
        }
    }
    finish();
    return items;
}

TRgb MenuFrameColor(TRgb highlight) {
    // For example, highlight 166,202,240 gives a frame of 16,52,90.
    auto channel = [](int c) { return std::max(c - 150, 0); };
    return TRgb{channel(highlight.r), channel(highlight.g), channel(highlight.b)};
}

TRgb MenuShadowColor(TRgb highlight) {
    // For example, c = 166 gives (90 * 89 + 16600) / 100 = 246.
    auto channel = [](int c) { return (90 * (255 - c) + 100 * c) / 100; };
    return TRgb{channel(highlight.r), channel(highlight.g), channel(highlight.b)};
}

TMenuItemLook LookOfMenuItem(TMenuItemState state, const TMenuColors& colors) {
    TMenuItemLook look;
    look.text = RgbFromStored(stored::kBlack);
    // At rest there is no frame or shadow, only the button face.
    if (state == TMenuItemState::Rest) {
        look.top = look.bottom = colors.button_face;
        return look;
    }
    look.framed = true;
    look.frame = MenuFrameColor(colors.highlight);
    look.shadow = true;
    look.shadow_color = MenuShadowColor(colors.highlight);
    // A hot item runs from partner to highlight; an open item reverses the ramp.
    if (state == TMenuItemState::Hot) {
        look.top = colors.partner;
        look.bottom = colors.highlight;
    } else {
        look.top = colors.highlight;
        look.bottom = colors.partner;
    }
    return look;
}

TRgb GradientRow(TRgb top, TRgb bottom, int row, int rows) {
    // Also avoids dividing by a span of zero when rows is 1.
    if (rows <= 1 || row <= 0) return top;
    if (row >= rows - 1) return bottom;
    const int span = rows - 1;
    // Weighted from both ends with the same rounding, so a reversed ramp meets the same colours.
    auto mix = [&](int a, int b) { return (a * (span - row) + b * row + span / 2) / span; };
    return TRgb{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
}

}  // namespace varguna

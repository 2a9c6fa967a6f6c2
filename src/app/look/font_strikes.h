// The bitmap strikes of an outline-less font file ("MS Sans Serif" from fonts-wine carries strikes
// of 13, 16 and 20 pixels in one file). A font database that registers such a file at its first
// strike only is given one single-strike copy per strike instead, and a size request is mapped to
// the strike the desktop would draw it with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varguna {

struct TFontStrike {
    int pixel_height = 0;  // the strike's cell height (its nominal pixel size)
    int ascent = 0;        // pixels above the baseline: the character height of this face
    int descent = 0;       // pixels below the baseline
    friend bool operator==(const TFontStrike&, const TFontStrike&) = default;
};

// The strikes of an sfnt font file (its EBLC table), in file order; none for a file without one
// or one that is cut short.
std::vector<TFontStrike> BitmapStrikes(std::string_view font);

// A copy of the font file that keeps only strike `index`; nothing when the file has no such
// strike. The glyph images are shared by all strikes' index tables, so only the size table
// changes.
std::optional<std::string> SingleStrikeFont(std::string_view font, std::size_t index);

// The strike a size request is drawn with, as the desktop picks a bitmap font's size: the
// largest strike whose character height does not exceed the requested character height
// (points at 96 dpi, 72 points an inch), else the smallest. Returns its pixel height, 0 for no
// strikes.
int StrikeForPointSize(const std::vector<TFontStrike>& strikes, double point_size);

}  // namespace varguna

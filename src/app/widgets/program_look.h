// The program-wide look: the Windows-metric fonts, tooltips and colours every window shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <cstdint>
#include <optional>

#include "app/look/stored_colors.h"

class QApplication;
class QPainter;
class QWidget;

namespace varguna {

// The bitmap face most of the program's texts are drawn in, and the scalable face of the same
// proportions that stands in for it on a scaled screen (device pixel ratio above 1), where the
// bitmap strikes would keep their 1x letters.
inline constexpr const char* kBitmapFace = "MS Sans Serif";
inline constexpr const char* kBitmapFaceStandIn = "Tahoma";

// Registers "MS Sans Serif" (one single-strike copy per strike, so that every size gets the
// strike it asks for) and "Tahoma" from Debian's fonts-wine when present; on a scaled screen
// "MS Sans Serif" is drawn in "Tahoma" instead. Sets the tooltip font ("Tahoma" 8 pt) and timing.
// At scale 1 "Tahoma" draws nothing but tooltips and is registered when the first one is asked
// for. Missing fonts fall back silently.
void ApplyProgramLook(QApplication& app);

// A font as the program names it: family, point size, bold. "MS Sans Serif" is asked for by the
// pixel height of the strike the point size asks for (8 pt the 13-pixel strike, 10 pt the
// 16-pixel one, 12 pt the 20-pixel one); on a scaled screen the stand-in face is asked for at
// that height, narrowed to the strike's widths. A face the system lacks but whose stand-in the font
// configuration would draw is asked for by the stand-in's name ("Palatino Linotype": "P052").
QFont ProgramFont(const QString& family, int point_size, bool bold = false);

// True when `font` asks for the bitmap face and is drawn in its stand-in (a scaled screen).
bool IsBitmapFaceStandIn(const QFont& font);

// The one conversion of the program's colours (app/look/stored_colors.h) to QColor.
constexpr QColor ToQColor(TRgb c) {
    return QColor(c.r, c.g, c.b);
}
constexpr QColor ColorFromStored(std::uint32_t value) {
    return ToQColor(RgbFromStored(value));
}

// Sets one colour role of a widget's palette.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
// Fills the widget's background with `color`.
void FillBackground(QWidget* widget, const QColor& color);

// Has the program's style draw `box` (a combo box) as an input list: its closed face filled
// with the box's button colour instead of the themed gradient, keeping the style's outline, arrow
// and text, and its list dropping below the box (above it only when the screen has no room
// below), as wide as the box, rather than opening over it as wide as its longest line. The box
// keeps the application's style, so no style of its own is built and polished for it. False when
// the application's style is not the program's (no ApplyProgramLook): the caller then gives the
// box a style of its own that draws the face with DrawFlatComboFace and answers the hints below
// with InputListStyleHint.
bool UseInputListLook(QWidget* box);
// The style hints in which an input list differs from the style's combo boxes; none for others.
std::optional<int> InputListStyleHint(QStyle::StyleHint hint);
// The flat face: the themed button panel's rounded shape and outline filled with the button colour.
void DrawFlatComboFace(const QStyleOption& option, QPainter& painter);

// Tooltips show for this long once they appear (every widget's default under the program look).
inline constexpr int kTooltipDurationMs = 5000;

}  // namespace varguna

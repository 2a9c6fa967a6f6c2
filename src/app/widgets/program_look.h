// The program-wide look: the Windows-metric fonts, tooltips and colours every window shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>

#include "app/look/stored_colors.h"

class QApplication;
class QWidget;

namespace varguna {

// Registers "MS Sans Serif" and "Tahoma" from Debian's fonts-wine when present, sets the tooltip
// font ("Tahoma" 8 pt) and timing (500 ms delay). Missing fonts fall back silently.
void ApplyProgramLook(QApplication& app);

// A font as the program names it: family, point size, bold.
QFont ProgramFont(const QString& family, int pointSize, bool bold = false);

// The one conversion of the program's colours (app/look/stored_colors.h) to QColor.
constexpr QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
constexpr QColor ColorFromStored(std::uint32_t value) {
    return ToQColor(RgbFromStored(value));
}

// Sets one colour role of a widget's palette.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
// Fills the widget's background with `color`.
void FillBackground(QWidget* widget, const QColor& color);

// Tooltips show for this long once they appear.
inline constexpr int kTooltipDurationMs = 5000;

}  // namespace varguna

// The program-wide look: the Windows-metric fonts, tooltips and colours every window shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;
class QWidget;

namespace varguna {

// Registers "MS Sans Serif" and "Tahoma" from Debian's fonts-wine when present, sets the tooltip
// font ("Tahoma" 8 pt) and timing (500 ms delay). Missing fonts fall back silently.
void ApplyProgramLook(QApplication& app);

// A font as the program names it: family, point size, bold.
QFont ProgramFont(const QString& family, int pointSize, bool bold = false);

// A stored colour value (low byte red, then green, then blue) as a QColor.
constexpr QColor ColorFromStored(unsigned value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Sets one colour role of a widget's palette.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
// Fills the widget's background with `color`.
void FillBackground(QWidget* widget, const QColor& color);

// Tooltips show for this long once they appear.
inline constexpr int kTooltipDurationMs = 5000;

}  // namespace varguna

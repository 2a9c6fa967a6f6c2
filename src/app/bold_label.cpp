/*
 * Draws a label in bold even when its font has no bold face. NeedsOverstrike decides whether the
 * font engine can embolden the text itself. When it cannot, paintEvent draws the text twice in the
 * regular weight, one pixel apart; otherwise QLabel paints as usual.
 */
#include "app/bold_label.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

namespace varguna {

TBoldLabel::TBoldLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool TBoldLabel::NeedsOverstrike(const QFont& font) {
    if (!font.bold()) return false;
    const QString family = QFontInfo(font).family();
    // An outline face is emboldened by the font engine itself.
    if (QFontDatabase::isSmoothlyScalable(family)) return false;
    // A bitmap family with any style at bold weight or above has a real bold face, so no
    // overstrike is needed.
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold) return false;
    }
    return true;
}

void TBoldLabel::paintEvent(QPaintEvent* event) {
    if (!NeedsOverstrike(font())) {
        QLabel::paintEvent(event);
        return;
    }
    QFont regular = font();
    regular.setBold(false);
    QPainter painter(this);
    painter.setFont(regular);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // One column narrower, so the copy shifted right by one still ends inside the contents
    // rectangle.
    const QRect area = contentsRect().adjusted(0, 0, -1, 0);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.drawText(area, flags, text());
    painter.drawText(area.translated(1, 0), flags, text());
}

}  // namespace varguna

#include "app/widgets/sunken_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "app/widgets/program_look.h"

namespace varguna {

void DrawSunkenClientEdge(QPainter& painter, const QRect& rect) {
    namespace desk = stored::desktop;
    const QColor shadow = ColorFromStored(desk::kDark);
    const QColor dark_shadow = ColorFromStored(desk::kShadow);
    const QColor highlight = ColorFromStored(desk::kLight);
    const QColor light = ColorFromStored(desk::kMidlight);
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (w < 4 || h < 4) return;
    // The outer ring: the bottom and right lines run to the corners they share with the top and
    // left ones.
    painter.fillRect(x, y, w - 1, 1, shadow);
    painter.fillRect(x, y, 1, h - 1, shadow);
    painter.fillRect(x, y + h - 1, w, 1, highlight);
    painter.fillRect(x + w - 1, y, 1, h, highlight);
    // The inner ring, one pixel in.
    painter.fillRect(x + 1, y + 1, w - 3, 1, dark_shadow);
    painter.fillRect(x + 1, y + 1, 1, h - 3, dark_shadow);
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, light);
    painter.fillRect(x + w - 2, y + 1, 1, h - 2, light);
}

// The style's own frame (a flat outline, and a glow inside it while focused) gives way to the
// edge; its width stays as a margin, so that the text sits where the framed edit puts it.
TSunkenLineEdit::TSunkenLineEdit(QWidget* parent) : QLineEdit(parent) {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    setFrame(false);
    setTextMargins(frame, frame, frame, frame);
}

void TSunkenLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    DrawSunkenClientEdge(painter, rect());
}

}  // namespace varguna

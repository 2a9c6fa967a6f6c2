/*
 * Paints the group box itself: the frame starts half a font height down, so with a 13-pixel font
 * its top line runs along y 6, through the caption drawn over a filled gap.
 */
#include "app/widgets/themed_group_box.h"

#include <QPainter>

#include "app/widgets/program_look.h"

namespace varguna {

TThemedGroupBox::TThemedGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {}

QRect TThemedGroupBox::captionRect() const {
    const QFontMetrics metrics(font());
    return QRect(kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
}

QRect TThemedGroupBox::frameRect() const {
    const int top = QFontMetrics(font()).height() / 2;
    return QRect(0, top, width(), height() - top);
}

void TThemedGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = frameRect();
    painter.setPen(ColorFromStored(stored::kGroupFrame));
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one so that the right and bottom lines stay inside the widget.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (title().isEmpty()) return;
    const QRect caption = captionRect();
    // The fill, two pixels wider on each side, erases the frame's top line under and around the
    // caption.
    painter.fillRect(caption.adjusted(-2, 0, 2, 0), palette().color(backgroundRole()));
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

}  // namespace varguna

#include "app/widgets/bold_label.h"

#include "app/widgets/program_look.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionFrame>

namespace varguna {

TBoldLabel::TBoldLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool TBoldLabel::NeedsOverstrike(const QFont& font) {
    if (!font.bold()) return false;
    const QString family = QFontInfo(font).family();
    // An outline face is emboldened by the font engine itself.
    if (QFontDatabase::isSmoothlyScalable(family)) return false;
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
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect().adjusted(0, 0, -1, 0);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    DrawBoldAwareText(painter, font(), area, flags, text());
}

void DrawBoldAwareText(QPainter& painter, const QFont& font, const QRect& area, int flags,
                       const QString& text) {
    if (!TBoldLabel::NeedsOverstrike(font)) {
        painter.setFont(font);
        painter.drawText(area, flags, text);
        return;
    }
    QFont regular = font;
    regular.setBold(false);
    painter.setFont(regular);
    painter.drawText(area, flags, text);
    painter.drawText(area.translated(1, 0), flags, text);
}

TBoldLabel* MakeProgramLabel(const QString& text, const QRect& geometry, QWidget* parent, bool bold,
                             Qt::Alignment vertical) {
    auto* label = new TBoldLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8, bold));
    label->setAlignment(Qt::AlignLeft | vertical);
    label->setWordWrap(true);
    SetPaletteColor(label, QPalette::WindowText, ColorFromStored(stored::kBlack));
    return label;
}

TBoldLineEdit::TBoldLineEdit(QWidget* parent) : QLineEdit(parent) {}

// The box draws its frame, background and text as usual; a bold font without a bold cut then
// gets its text drawn once more, one pixel to the right, where the box placed it.
void TBoldLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!TBoldLabel::NeedsOverstrike(font()) || text().isEmpty()) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    r = r.marginsRemoved(textMargins());
    constexpr int kHorizontalMargin = 2;  // the box's own margin around its text
    QFont regular = font();
    regular.setBold(false);
    const QFontMetrics metrics(regular);
    const int top = r.y() + (r.height() - metrics.height() + 1) / 2;
    QPainter painter(this);
    painter.setFont(regular);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(r);
    painter.drawText(QPoint(r.x() + kHorizontalMargin + 1, top + metrics.ascent()), text());
}

}  // namespace varguna

/*
 * Decides when bold text must be faked by overstriking and draws it. NeedsOverstrike is the single
 * test, OverstrikeFont gives the regular font the text is drawn in, and DrawBoldAwareText draws
 * the text either once or twice, one pixel apart. The label and the line edit paint through them,
 * and the helpers set up program labels and tie a label to its control.
 */
#include "app/widgets/bold_label.h"

#include "app/widgets/program_look.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionFrame>

namespace varguna {

bool NeedsOverstrike(const QFont& font) {
    if (!font.bold()) return false;
    if (IsBitmapFaceStandIn(font)) return true;
    // QFontInfo gives the family actually matched, which may differ from the one asked for.
    const QString family = QFontInfo(font).family();
    // An outline face is emboldened by the font engine itself.
    if (QFontDatabase::isSmoothlyScalable(family)) return false;
    // Any style of bold weight or heavier is a real bold cut, so no overstrike is needed.
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold) return false;
    }
    return true;
}

QFont OverstrikeFont(const QFont& font, TOverstrikeAdvance advance) {
    QFont regular = font;
    regular.setBold(false);
    // Absolute spacing adds one pixel after every character.
    if (advance == TOverstrikeAdvance::Widened) regular.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return regular;
}

void DrawBoldAwareText(QPainter& painter, const QFont& font, const QRect& area, int flags,
                       const QString& text, TOverstrikeAdvance advance) {
    if (!NeedsOverstrike(font)) {
        painter.setFont(font);
        painter.drawText(area, flags, text);
        return;
    }
    painter.setFont(OverstrikeFont(font, advance));
    painter.drawText(area, flags, text);
    // The second pass makes the text one pixel wider than its layout.
    painter.drawText(area.translated(1, 0), flags, text);
}

TBoldLabel::TBoldLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TBoldLabel::paintEvent(QPaintEvent* event) {
    if (!NeedsOverstrike(font())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Painting by hand bypasses QLabel's own pen, so the colour group follows the enabled state
    // here.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // Wrapping is done one pixel narrower, so the second pass at +1 still ends inside the
    // contents.
    const QRect area = contentsRect().adjusted(0, 0, -1, 0);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    DrawBoldAwareText(painter, font(), area, flags, text());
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

void LinkLabel(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    // The name is copied now; later changes to the label's text do not reach the control.
    control->setAccessibleName(label->text());
}

TBoldLineEdit::TBoldLineEdit(QWidget* parent) : TSunkenLineEdit(parent) {}

// The box draws its edge, background and text as usual; a bold font without a bold cut then
// gets its text overstruck where the box placed it.
void TBoldLineEdit::paintEvent(QPaintEvent* event) {
    TSunkenLineEdit::paintEvent(event);
    // The base class has already drawn everything, so an empty box needs no second drawing.
    if (!NeedsOverstrike(font()) || text().isEmpty()) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    r = r.marginsRemoved(textMargins());
    constexpr int kHorizontalMargin = 2;  // the box's own margin around its text
    const QFontMetrics metrics(OverstrikeFont(font()));
    // Centres the font's height in the contents, rounding up an odd remainder: a height of 17 with
    // 13-pixel text gives a top offset of 2.
    const int top = r.y() + (r.height() - metrics.height() + 1) / 2;
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // The clip keeps both passes inside the text area of the box.
    painter.setClipRect(r);
    const QRect area(r.x() + kHorizontalMargin, top, r.width(), metrics.height());
    DrawBoldAwareText(painter, font(), area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text());
}

}  // namespace varguna

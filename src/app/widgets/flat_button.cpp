/*
 * Draws a text button by hand in four states. drawState picks disabled, pressed, hot or normal, in
 * that order of priority. paintEvent fills the face, draws either the frame colour or a raised or
 * sunken edge, and then the caption through the bold-aware drawing. The hot state follows enter
 * and leave events as well as underMouse. MakeSiteButton builds a site button from the program's
 * stored colours and font.
 */
#include "app/widgets/flat_button.h"

#include "app/widgets/bold_label.h"
#include "app/widgets/program_look.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace varguna {

namespace {

// The hot and pressed edges: one ring on the button's whole rectangle, as the normal frame is.
// Raised: light above and left, shadow below and right; sunken: the other way round. The corners
// top right and bottom left belong to the lower-right pair.
void DrawEdge(QPainter& p, const QRect& r, bool raised, const QPalette& pal) {
    // The edges take the palette's light and mid colours, not the colours set on the button.
    const QColor light = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Mid);
    const QColor& top_left = raised ? light : shadow;
    const QColor& bottom_right = raised ? shadow : light;
    p.setPen(top_left);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottom_right);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

TFlatButton::TFlatButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TFlatButton::setFaceColor(const QColor& c) {
    face_ = c;
    update();
}

void TFlatButton::setFrameColor(const QColor& c) {
    frame_ = c;
    update();
}

void TFlatButton::setTextColor(const QColor& c) {
    text_ = c;
    update();
}

TFlatButton::TState TFlatButton::drawState() const {
    if (!isEnabled()) return TState::Disabled;
    if (isDown()) return TState::Pressed;
    // Either source is enough, so the button stays hot if one of them misses a change.
    if (hot_ || underMouse()) return TState::Hot;
    return TState::Normal;
}

QSize TFlatButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    // Eight pixels of room left and right of the caption and four above and below: text of 60x13
    // gives 76x21.
    return {text.width() + 16, text.height() + 8};
}

void TFlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const TState state = drawState();
    p.fillRect(r, face_);
    switch (state) {
        case TState::Pressed:
            DrawEdge(p, r, false, palette());
            break;
        case TState::Hot:
            DrawEdge(p, r, true, palette());
            break;
        case TState::Normal:
        case TState::Disabled:
            p.setPen(frame_);
            p.setBrush(Qt::NoBrush);
            // A one-pixel pen outlines a rectangle one pixel larger, so the rectangle is shrunk to
            // keep the frame on the last column and row.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
    }
    QRect text_rect = r;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // A pressed caption moves two pixels right and down, as if pushed in.
    if (state == TState::Pressed) text_rect.translate(2, 2);
    // Disabled captions are etched: a light copy one pixel down and right, then the mid colour
    // over it.
    if (state == TState::Disabled) {
        p.setPen(palette().color(QPalette::Light));
        DrawBoldAwareText(p, font(), text_rect.translated(1, 1), flags, text());
        p.setPen(palette().color(QPalette::Mid));
        DrawBoldAwareText(p, font(), text_rect, flags, text());
    } else {
        p.setPen(text_);
        DrawBoldAwareText(p, font(), text_rect, flags, text());
    }
}

void TFlatButton::enterEvent(QEnterEvent* event) {
    // The hot state changes the drawing, so a repaint is asked for before the base class sees the
    // event.
    hot_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TFlatButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

TFlatButton* MakeSiteButton(const QRect& geometry, QWidget* parent) {
    auto* button = new TFlatButton(QStringLiteral("Лорвента"), parent);
    button->setGeometry(geometry);
    button->setFaceColor(ColorFromStored(stored::kSiteFace));
    button->setFrameColor(ColorFromStored(stored::kSiteFrame));
    button->setTextColor(ColorFromStored(stored::kSiteText));
    button->setFont(ProgramFont(QStringLiteral("Palatino Linotype"), 10));
    button->setToolTip(QStringLiteral("Нажав на кнопку вы попадете на наш сайт"));
    // The tooltip stays up for the program's standard duration rather than the style's default.
    button->setToolTipDuration(kTooltipDurationMs);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace varguna

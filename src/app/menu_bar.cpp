#include "app/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "app/widgets/bold_label.h"
#include "app/widgets/fresh_style.h"
#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"

namespace varguna {

namespace {

TRgb ToRgb(const QColor& c) {
    return TRgb{c.red(), c.green(), c.blue()};
}

// Lays the bar out as the program wants it: items side by side with no margins or spacing,
// each as wide as its caption with a little room on both sides and as tall as the bar; hover
// tracking and keyboard navigation with Alt.
class TMenuBarStyle : public QProxyStyle {
  public:
    TMenuBarStyle() : QProxyStyle(FreshApplicationStyle()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_MenuBarItemSpacing:
            case PM_MenuBarHMargin:
            case PM_MenuBarVMargin:
            case PM_MenuBarPanelWidth:
                return 0;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuBarItem) {
            // `size` is the caption measured in the bar's font.
            const int padding = widget ? TMainMenuBar::ItemPadding(widget->fontMetrics()) : 0;
            const auto* bar = qobject_cast<const TMainMenuBar*>(widget);
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            const int width =
                bar && item
                    ? bar->captionWidth(
                          QString(item->text).replace(QStringLiteral("&&"), QStringLiteral("&")))
                    : size.width();
            return QSize(width + 2 * padding,
                         std::max(size.height(), TMainMenuBar::kMinimumBarHeight));
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* return_data) const override {
        if (hint == SH_MenuBar_AltKeyNavigation || hint == SH_MenuBar_MouseTracking) return 1;
        if (hint == SH_MainWindow_SpaceBelowMenuBar) return 0;
        return QProxyStyle::styleHint(hint, option, widget, return_data);
    }
};

}  // namespace

TMainMenuBar::TMainMenuBar(QWidget* parent) : QMenuBar(parent) {
    setNativeMenuBar(false);
    auto* style = new TMenuBarStyle();
    style->setParent(this);
    setStyle(style);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"),
                        std::max(kRequestedPointSize, kSmallestPointSize), true));
    overstrike_ = NeedsOverstrike(font());

    int index = 0;
    for (const std::string& item : SplitMenuItems(MainMenuItemText())) {
        QString caption = FromCp1251(item);
        // The caption is shown as it stands: an '&' is a letter, not a mnemonic mark.
        QAction* action = addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(index++);
    }
    connect(this, &QMenuBar::triggered, this, [this](QAction* action) {
        bool ok = false;
        const int chosen = action->data().toInt(&ok);
        if (ok) emit itemChosen(chosen);
    });
}

int TMainMenuBar::ItemPadding(const QFontMetrics& metrics) {
    // The width of "x" stands for the average character width, which some fonts misreport.
    return metrics.horizontalAdvance(QLatin1Char('x'));
}

TMenuColors TMainMenuBar::colors() const {
    return TMenuColors{RgbFromStored(stored::kMenuHighlight),
                       RgbFromStored(stored::kInactiveCaptionText),
                       ToRgb(palette().color(QPalette::Button))};
}

TMenuItemState TMainMenuBar::itemState(int index) const {
    const QList<QAction*> items = actions();
    if (index < 0 || index >= items.size() || activeAction() != items[index]) {
        return TMenuItemState::Rest;
    }
    // Held under the mouse button, or highlighted from the keyboard: open; merely under the
    // mouse: hot.
    return (pressed_ || keyboard_) ? TMenuItemState::Open : TMenuItemState::Hot;
}

void TMainMenuBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TMenuColors palette = colors();
    p.fillRect(rect(), ToQColor(palette.button_face));
    p.setFont(font());
    const QList<QAction*> items = actions();
    for (int i = 0; i < items.size(); ++i) {
        const QRect r = actionGeometry(items[i]);
        if (!r.isValid()) continue;
        const TMenuItemLook look = LookOfMenuItem(itemState(i), palette);
        if (look.framed) {
            p.fillRect(r, ToQColor(look.frame));
            const QRect inner = r.adjusted(1, 1, -1, -1);
            for (int row = 0; row < inner.height(); ++row) {
                p.fillRect(inner.left(), inner.top() + row, inner.width(), 1,
                           ToQColor(GradientRow(look.top, look.bottom, row, inner.height())));
            }
        } else {
            p.fillRect(r, ToQColor(look.top));
        }
        const QString caption = items[i]->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (look.shadow) {
            p.setPen(ToQColor(look.shadow_color));
            DrawCaption(p, r.translated(1, 1), caption);
        }
        p.setPen(ToQColor(look.text));
        DrawCaption(p, r, caption);
    }
}

int TMainMenuBar::captionWidth(const QString& caption) const {
    const QFontMetrics fm(overstrike_ ? OverstrikeFont(font(), TOverstrikeAdvance::Widened)
                                      : font());
    return fm.horizontalAdvance(caption);
}

void TMainMenuBar::DrawCaption(QPainter& p, const QRect& r, const QString& caption) const {
    if (!overstrike_) {
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption);
        return;
    }
    // Centred by the widened width, on whole pixels.
    const QFontMetrics fm(font());
    const QRect area(r.left() + (r.width() - captionWidth(caption)) / 2,
                     r.top() + (r.height() - fm.height()) / 2, captionWidth(caption), fm.height());
    DrawBoldAwareText(p, font(), area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption,
                      TOverstrikeAdvance::Widened);
}

void TMainMenuBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && actionAt(event->position().toPoint())) {
        pressed_ = true;
    }
    QMenuBar::mousePressEvent(event);
    update();
}

void TMainMenuBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QMenuBar::mouseReleaseEvent(event);
    update();
}

void TMainMenuBar::leaveEvent(QEvent* event) {
    QMenuBar::leaveEvent(event);
    update();
}

void TMainMenuBar::focusInEvent(QFocusEvent* event) {
    // The bar takes the focus with this reason when Alt or F10 starts keyboard navigation.
    if (event->reason() == Qt::MenuBarFocusReason) keyboard_ = true;
    QMenuBar::focusInEvent(event);
    update();
}

void TMainMenuBar::focusOutEvent(QFocusEvent* event) {
    pressed_ = false;
    keyboard_ = false;
    QMenuBar::focusOutEvent(event);
    update();
}

bool TMainMenuBar::event(QEvent* event) {
    const bool handled = QMenuBar::event(event);
    SyncKeyboardMode();
    return handled;
}

bool TMainMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // F10 enters (and leaves) the bar from the keyboard as Alt does: the window is sent a press
    // and release of Alt, which the bar's own Alt handling picks up.
    if (watched == window() && event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            QKeyEvent alt_override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(watched, &alt_override);
            QKeyEvent alt_down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(watched, &alt_down);
            QKeyEvent alt_up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &alt_up);
            return true;
        }
    }
    const bool filtered = QMenuBar::eventFilter(watched, event);
    SyncKeyboardMode();
    return filtered;
}

void TMainMenuBar::SyncKeyboardMode() {
    // Keyboard navigation has ended (Enter, Escape, Alt again) once no item is highlighted. The
    // bar keeps the focus when nothing had it before; give it up so that nothing stays open.
    if (keyboard_ && !activeAction()) {
        keyboard_ = false;
        if (hasFocus()) clearFocus();
        update();
    }
}

}  // namespace varguna

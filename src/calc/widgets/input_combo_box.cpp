#include "calc/widgets/input_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "app/widgets/fresh_style.h"
#include "app/widgets/program_look.h"

namespace varguna {

namespace {

// The themed combo box fills its closed face with a gradient made from the button colour; this
// style fills the same rounded face with the button colour itself and keeps the style's outline,
// arrow and text. Tooltip timing stays the application's.
class TFlatFaceComboStyle : public QProxyStyle {
  public:
    TFlatFaceComboStyle() : QProxyStyle(FreshApplicationStyle()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand || !qobject_cast<const QComboBox*>(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The face's shape and outline as the themed button panel draws them.
        const QRectF face = QRectF(option->rect.adjusted(0, 1, -1, 0)).translated(0.5, -0.5);
        QColor outline = option->palette.color(QPalette::Window).darker(140);
        if (!(option->state & State_Enabled)) outline = outline.lighter(115);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(QPalette::Button));
        painter->drawRoundedRect(face, 2.0, 2.0);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(outline);
        painter->drawRoundedRect(face, 2.0, 2.0);
        painter->restore();
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay) {
            return QApplication::style()->styleHint(hint, option, widget, returnData);
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

TInputComboBox::TInputComboBox(const QColor& face, QWidget* parent)
    : QComboBox(parent), face_(face) {
    auto* style = new TFlatFaceComboStyle();
    style->setParent(this);
    setStyle(style);
    SetPaletteColor(this, QPalette::Button, face);
    SetPaletteColor(this, QPalette::Base, face);
    // The open list: its rows (drawn on the window colour) and the list's own background.
    QPalette list = view()->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        list.setColor(role, face);
    }
    view()->setPalette(list);
}

}  // namespace varguna

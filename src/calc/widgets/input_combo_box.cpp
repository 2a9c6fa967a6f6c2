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

// The closed face drawn flat when the application's style is not the program's, which draws it
// so itself. Tooltip timing stays the application's.
class TFlatFaceComboStyle : public QProxyStyle {
  public:
    TFlatFaceComboStyle() : QProxyStyle(FreshApplicationStyle()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand || !qobject_cast<const QComboBox*>(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        DrawFlatComboFace(*option, *painter);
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
    if (!UseFlatComboFace(this)) {
        auto* style = new TFlatFaceComboStyle();
        style->setParent(this);
        setStyle(style);
    }
    SetPaletteColor(this, QPalette::Button, face);
    SetPaletteColor(this, QPalette::Base, face);
}

// The open list takes the face colour when it is first shown, so that building the box does not
// build the list as well: its rows (drawn on the window colour) and the list's own background.
void TInputComboBox::showPopup() {
    ColorList();
    QComboBox::showPopup();
}

// The list's rows are drawn as menu items, whose colours the box's palette does not name are
// the desktop's menu colours (light text under a dark theme): every colour of the box is named
// for it, with the face behind its rows.
void TInputComboBox::ColorList() {
    if (list_colored_) return;
    list_colored_ = true;
    QPalette list = palette();
    list.setResolveMask(~QPalette::ResolveMask(0));
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        list.setColor(role, face_);
    }
    view()->setPalette(list);
}

}  // namespace varguna

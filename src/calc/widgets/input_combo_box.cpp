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

// The input list's look when the application's style is not the program's, which draws it so
// itself. Tooltip timing stays the application's.
class TInputListStyle : public QProxyStyle {
  public:
    TInputListStyle() : QProxyStyle(FreshApplicationStyle()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand || !qobject_cast<const QComboBox*>(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        DrawFlatComboFace(*option, *painter);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* return_data) const override {
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay) {
            return QApplication::style()->styleHint(hint, option, widget, return_data);
        }
        if (const std::optional<int> value = InputListStyleHint(hint)) return *value;
        return QProxyStyle::styleHint(hint, option, widget, return_data);
    }
};

}  // namespace

TInputComboBox::TInputComboBox(const QColor& face, QWidget* parent)
    : QComboBox(parent), face_(face) {
    if (!UseInputListLook(this)) {
        auto* style = new TInputListStyle();
        style->setParent(this);
        setStyle(style);
    }
    SetPaletteColor(this, QPalette::Button, face);
    SetPaletteColor(this, QPalette::Base, face);
}

// The open list is made ready when it is first shown, so that building the box does not build
// the list as well.
void TInputComboBox::showPopup() {
    PrepareList();
    QComboBox::showPopup();
}

// The list's colours: every colour of the box is named for it (none is left to the desktop's
// theme, which would give light text under a dark theme), with the face behind its rows. A line
// longer than the list is cut at its edge, as the closed box cuts it; the full line stays in the
// box's tooltip.
void TInputComboBox::PrepareList() {
    if (list_prepared_) return;
    list_prepared_ = true;
    QPalette list = palette();
    list.setResolveMask(~QPalette::ResolveMask(0));
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        list.setColor(role, face_);
    }
    view()->setPalette(list);
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace varguna

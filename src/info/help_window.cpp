#include "info/help_window.h"

namespace varguna {

TClassChildForm_1C5A55C::TClassChildForm_1C5A55C(QWidget* owner)
    : TTextWindow(owner, QStringLiteral(":/Str3"), kClientSize) {}

}  // namespace varguna

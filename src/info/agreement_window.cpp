#include "info/agreement_window.h"

namespace varguna {

TClassChildForm_1C5F248::TClassChildForm_1C5F248(QWidget* owner)
    : TTextWindow(owner, QStringLiteral(":/Str4"), kClientSize) {}

}  // namespace varguna

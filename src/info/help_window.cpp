/*
 * Builds the help window from text block ":/Str3" at kClientSize.
 */
#include "info/help_window.h"

namespace varguna {

THelpWindow::THelpWindow(QWidget* owner)
    : TTextWindow(owner, QStringLiteral(":/Str3"), kClientSize) {}

}  // namespace varguna

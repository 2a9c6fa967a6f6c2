/*
 * Builds the agreement window from text block ":/Str4" at kClientSize.
 */
#include "info/agreement_window.h"

namespace varguna {

TAgreementWindow::TAgreementWindow(QWidget* owner)
    : TTextWindow(owner, QStringLiteral(":/Str4"), kClientSize) {}

}  // namespace varguna

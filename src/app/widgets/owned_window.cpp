#include "app/widgets/owned_window.h"

#include <QApplication>
#include <QCloseEvent>

namespace varguna {

namespace {

Qt::WindowFlags FlagsOf(TOwnedWindow::Frame frame) {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (frame == TOwnedWindow::Frame::kSizing) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

TOwnedWindow::TOwnedWindow(QWidget* owner, Frame frame, QSize clientSize)
    : QWidget(owner, FlagsOf(frame)) {
    // Only the main window's close ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (frame == Frame::kFixed) {
        setFixedSize(clientSize);
    } else {
        resize(clientSize);
    }
}

void TOwnedWindow::ShowWindow(const TData& value) {
    if (value.kind() == TDataKind::Integer && value.integer() == 0) {
        Hide();
    } else {
        Show();
    }
}

void TOwnedWindow::Show() {
    if (QWidget* active = QApplication::activeWindow(); active != this) remembered_ = active;
    if (!placed_) {
        move(kFirstPosition);
        placed_ = true;
    }
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TOwnedWindow::Hide() {
    if (!isVisible()) return;
    hide();
    if (QWidget* back = remembered_.data(); back && back->isVisible()) back->activateWindow();
    remembered_ = nullptr;
}

void TOwnedWindow::closeEvent(QCloseEvent* event) {
    Hide();
    event->accept();
}

}  // namespace varguna

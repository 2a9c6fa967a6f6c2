#include "app/widgets/owned_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

#include "app/widgets/program_palette.h"

#ifdef VARGUNA_HAVE_XCB
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace varguna {

namespace {

// A dialog-kind window: Qt names its owner to an X11 desktop (WM_TRANSIENT_FOR) only for these.
// The frame hints below keep the boxes a normal window of that frame has.
Qt::WindowFlags FlagsOf(TOwnedWindow::TFrame frame) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (frame == TOwnedWindow::TFrame::Sizing) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

#ifdef VARGUNA_HAVE_XCB
// Asks an X11 desktop for no taskbar entry: _NET_WM_STATE_SKIP_TASKBAR on the unmapped window.
// Qt merges the states it sets itself into what it finds there when it maps the window.
void SkipTaskbarOnX11(QWindow* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    auto atom = [connection](const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skip);
    xcb_flush(connection);
}
#endif

}  // namespace

TOwnedWindow::TOwnedWindow(QWidget* owner, TFrame frame, QSize client_size)
    : QWidget(owner, FlagsOf(frame)) {
    // Only the main window's close ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ApplyProgramPalette(this);
    if (frame == TFrame::Fixed) {
        setFixedSize(client_size);
    } else {
        resize(client_size);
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

void TOwnedWindow::showEvent(QShowEvent* event) {
    // The window exists natively by now and is not mapped yet. An owner that was never shown gets
    // its native window here, so that the link holds from the first showing on.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        owner->winId();
        if (QWindow* handle = windowHandle()) {
            handle->setTransientParent(owner->windowHandle());
#ifdef VARGUNA_HAVE_XCB
            SkipTaskbarOnX11(handle);
#endif
        }
    }
    QWidget::showEvent(event);
}

void TOwnedWindow::closeEvent(QCloseEvent* event) {
    Hide();
    event->accept();
}

}  // namespace varguna

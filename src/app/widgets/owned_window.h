// A child window of the program: a top-level window owned by the main window (the desktop keeps
// it in front of its owner and gives it no taskbar entry of its own), built hidden, first shown
// at 35,105 and afterwards where the user left it, hidden rather than destroyed when closed.
// The selection window and the help and agreement windows are built on it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "expr/t_data.h"

namespace varguna {

class TOwnedWindow : public QWidget {
    Q_OBJECT
  public:
    // Where the window's frame appears the first time it is shown.
    static constexpr QPoint kFirstPosition{35, 105};

    // The frames of the program's child windows.
    enum class TFrame {
        Fixed,   // close and minimize boxes, no maximize box, cannot be resized
        Sizing,  // close, minimize and maximize boxes, a sizing border
    };

    // The show operation: the integer 0 hides the window; any other value, NULL included, shows
    // it, brings it to the front and activates it, remembering the window that was active.
    void ShowWindow(const TData& value);

    // The window that was active when this one was last shown (null when none).
    QWidget* rememberedWindow() const { return remembered_.data(); }

  protected:
    // Owned by `owner`, with `client_size` inside the frame (fixed for a fixed frame).
    TOwnedWindow(QWidget* owner, TFrame frame, QSize client_size);

    // Closing by the user (close box, Alt+F4, system menu) or by the owner hides the window.
    void closeEvent(QCloseEvent* event) override;
    // Names the owner to the desktop each time the window is about to be mapped.
    void showEvent(QShowEvent* event) override;

  private:
    void Show();
    void Hide();

    QPointer<QWidget> remembered_;
    bool placed_ = false;
};

}  // namespace varguna

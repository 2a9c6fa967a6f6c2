// The desktop services the windows use: opening a web address with the default handler and
// showing the program's message boxes. Both are functions handed to the components that need
// them (the owner sets them in the run step), so that tests can watch them without a browser
// starting or a modal box waiting for a click.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace varguna {

// Opens a web address; an empty opener opens nothing.
using TAddressOpener = std::function<void(const QString& address)>;

// The desktop's default handler; the outcome is ignored.
TAddressOpener DesktopAddressOpener();

enum class TBoxButtons { Ok, OkCancel };

// Shows a message box and returns when it is closed; an empty shower shows nothing.
using TMessageBoxShower =
    std::function<void(const QString& text, const QString& caption, TBoxButtons buttons)>;

// The program's message box: no icon, text-only buttons (whatever icons the desktop theme
// offers for them), the first button default, the program's palette, owned by `owner` (none: a
// window of its own).
std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, const QString& caption,
                                            TBoxButtons buttons, QWidget* owner);

// Shows that box modal to the program's active window at the time of showing.
TMessageBoxShower DesktopMessageBox();

}  // namespace varguna

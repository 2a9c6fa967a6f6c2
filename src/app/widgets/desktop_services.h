// The desktop services the windows use: opening a web address with the default handler and the
// program's message boxes. The address opener is a function handed to the components that open
// addresses (the owner sets it in the run step), so that tests can watch it without a browser
// starting; the message box goes through a replaceable function for the same reason.
#pragma once

#include <QString>
#include <functional>

namespace varguna {

// Opens a web address; an empty opener opens nothing.
using AddressOpener = std::function<void(const QString& address)>;

// The desktop's default handler; the outcome is ignored.
AddressOpener DesktopAddressOpener();

enum class BoxButtons { Ok, OkCancel };

// A modal message box without an icon, owned by the program's active window, first button default.
void ShowMessageBox(const QString& text, const QString& caption, BoxButtons buttons);

using MessageBoxShower =
    std::function<void(const QString& text, const QString& caption, BoxButtons buttons)>;
// Replaces the box (an empty function restores the real one); returns the previous one.
MessageBoxShower SetMessageBoxShower(MessageBoxShower shower);

}  // namespace varguna

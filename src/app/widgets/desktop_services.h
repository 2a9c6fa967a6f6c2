// The desktop services the windows use: opening a web address with the default handler and the
// program's message boxes. Both go through replaceable functions so that tests can watch them
// without a browser starting or a modal box blocking.
#pragma once

#include <QString>
#include <functional>

namespace varguna {

// Opens the address with the desktop's default handler; the outcome is ignored.
void OpenAddress(const QString& address);

using AddressOpener = std::function<void(const QString& address)>;
// Replaces the opener (an empty function restores the desktop one); returns the previous one.
AddressOpener SetAddressOpener(AddressOpener opener);

enum class BoxButtons { Ok, OkCancel };

// A modal message box without an icon, owned by the program's active window, first button default.
void ShowMessageBox(const QString& text, const QString& caption, BoxButtons buttons);

using MessageBoxShower =
    std::function<void(const QString& text, const QString& caption, BoxButtons buttons)>;
// Replaces the box (an empty function restores the real one); returns the previous one.
MessageBoxShower SetMessageBoxShower(MessageBoxShower shower);

}  // namespace varguna

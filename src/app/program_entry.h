// The program's start: the "/ih" information box or the main window and its message loop.
#pragma once

#include <memory>

class QApplication;
class QCoreApplication;
class QMessageBox;
class QString;

namespace varguna {

// True when the first command-line argument is exactly "/ih" (case and every byte counting).
bool IsInfoArgument(int argc, const char* const* argv);

// The information box "Сделано на Qt." / "Qt Info": OK alone, no icon, owned by no window.
std::unique_ptr<QMessageBox> MakeInfoBox();

// Installs Qt's own Russian translation of its standard texts (message box buttons, the edits'
// context menus) from `directory`, whatever the user's locale. Without the file nothing changes
// and nothing is said: the standard texts stay English. Returns whether it was installed.
bool LoadStandardTranslations(QCoreApplication& app, const QString& directory);
// The same from Qt's translations directory.
bool LoadStandardTranslations(QCoreApplication& app);

// Builds the main window, runs its run step and the message loop; returns the exit code.
int RunProgram(QApplication& app);

}  // namespace varguna

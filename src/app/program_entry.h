// The program's start: the "/ih" information box or the main window and its message loop.
#pragma once

#include <memory>

class QApplication;
class QMessageBox;

namespace varguna {

// True when the first command-line argument is exactly "/ih" (case and every byte counting).
bool IsInfoArgument(int argc, const char* const* argv);

// The information box "Сделано на Qt." / "Qt Info": OK alone, no icon, owned by no window.
std::unique_ptr<QMessageBox> MakeInfoBox();

// Builds the main window, runs its run step and the message loop; returns the exit code.
int RunProgram(QApplication& app);

}  // namespace varguna

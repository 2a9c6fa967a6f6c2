// The palette every window of the program is drawn with: the light desktop look of
// app/look/stored_colors.h in every role, so that a dark or unusual desktop theme changes nothing.
#pragma once

#include <QPalette>

class QWidget;

namespace varguna {

// The program's palette, every role of every colour group set.
QPalette ProgramPalette();

// Gives a top-level window the program's palette; its children inherit it.
void ApplyProgramPalette(QWidget* window);

}  // namespace varguna

// Texts of a calculation that the window and the companion both show, as Windows-1251 bytes.
#pragma once

#include <string>
#include <vector>

namespace varguna {

// What a failed calculation says, as the companion and the page show it.
const std::string& CalculationErrorText();

// The insulation choices as the window's list holds them, in the order of their coefficients:
// the lines of the embedded insulation block, as stored.
const std::vector<std::string>& InsulationChoiceLines();

}  // namespace varguna

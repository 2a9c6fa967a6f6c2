// Compiles a formula into the steps of a TFormulaProgram: one recursive-descent reading of its
// tokens, strictly left to right, that writes down each computation where a reading that
// computed as it went would do it, with the position such a reading would have reached. The
// reading stops at the formula's first syntax error (or at a number beyond the double range),
// which becomes the program's last step; the steps before it stay, so their own failures and
// argument reads still come first.
#pragma once

#include <string>

#include "expr/formula_program.h"

namespace varguna {

TFormulaProgram CompileFormula(std::string text);

}  // namespace varguna

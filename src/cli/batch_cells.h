// The number cells of a batch table as spreadsheets write them, put in the form the window's
// edits read, and the reasons a cell is refused in the table's own terms.
#pragma once

#include <string>
#include <string_view>

#include "calc/edit_check.h"

namespace varguna::cli {

// Area or extra as a table holds it, in the edit's form: digit groups split by a blank, a
// no-break space or a narrow no-break space ("1 250,50") joined, and one decimal comma, with no
// point beside it, read as the point. Returns `text` itself when nothing changes, else a view of
// `scratch`. A comma reaches a cell only in a ";" table or inside quotes, where it cannot be a
// separator.
std::string_view TableRealText(std::string_view text, std::string& scratch);

// Consumers or insulation: a whole number written with a zero fraction ("3,00", "3.0") as its
// digits; any other text as it is.
std::string_view TableWholeText(std::string_view text);

// Why a table cell of `form` is refused: "is not a number (...)", "is not a whole number: ...".
std::string TableNumberProblem(TNumberForm form, std::string_view text);

}  // namespace varguna::cli

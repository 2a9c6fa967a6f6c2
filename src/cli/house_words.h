// The words of the command line for a house: the region and insulation choices as options and
// table cells name them, and the English reasons a text is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/edit_check.h"

namespace varguna::cli {

// "north", "central", "south" or "0", "1", "2": the region list's item index.
std::optional<int> ParseRegion(std::string_view text);
// A table's region cell: what ParseRegion takes, or the region list's own items as the window
// shows them ("Северный район"), with letter case and surrounding blanks ignored (UTF-8).
std::optional<int> ParseRegionCell(std::string_view text);
// The region words a table's cell may hold, for an error message.
const std::string& RegionCellWords();
// "0" to "3": the insulation list's item index.
std::optional<int> ParseInsulation(std::string_view text);
// "north", "central" or "south"; empty for an index outside the list.
std::string_view RegionName(int region);
// How many regions and insulation lines there are to choose from.
int RegionCount();
int InsulationCount();

// Why an edit refuses a text, for an error message ("not a whole number ...").
std::string EditFormProblem(TNumberForm form);

// The program's message for a failed calculation, in UTF-8.
const char* CalculationErrorMessage();

}  // namespace varguna::cli
